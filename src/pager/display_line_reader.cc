#include "pager/display_line_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "screen/display_width.h"

namespace tavi {
namespace {

// How the next display line stands to one that used `used`: the bytes end
// at a line end, or inside the captured line, cut at column 80 in text or at
// a TAB the cut dropped.
LineContinuation NextOf(std::string_view used, bool end_mark_ends) {
  if (used.empty()) return LineContinuation::kNone;
  const char c = used.back();
  if (c == '\n' || c == '\r' || c == '\0' || (c == '\x1a' && end_mark_ends)) {
    return LineContinuation::kNone;
  }
  return c == '\t' ? LineContinuation::kContinuesAfterTab : LineContinuation::kContinues;
}

// The same one byte at a time, for a file in text mode (where the bytes
// read are not the bytes held); a line cut at column 80 (or a CR without its
// LF) is followed by a seek back. Text mode stops at the end mark itself: a
// 1Ah read is text (inside a log).
bool ReadCutLineByBytes(File& file, LineBuffer& line, LineContinuation& next) {
  uint64_t start = file.Tell();
  char bytes[kDisplayLineMaxBytes];
  size_t n = 0;
  while (n < kDisplayLineMaxBytes && file.Read(bytes + n, 1) == 1) {
    char c = bytes[n++];
    if (c == '\n' || c == '\0') break;
    if (c == '\r') {
      if (n < kDisplayLineMaxBytes && file.Read(bytes + n, 1) == 1) ++n;
      break;
    }
  }
  if (n == 0) return false;
  DisplayLineCut cut = CutDisplayLine(std::string_view(bytes, n), false);
  if (cut.consumed != n) file.Seek(start + cut.consumed);
  line.Assign(cut.line);
  next = NextOf(std::string_view(bytes, cut.consumed), false);
  return true;
}

// One display line from the file position; the file is left just after the
// bytes used. The bytes are looked at where the file holds them (the cut
// looks no further than the first line end) and only those used are taken,
// so nothing is read twice. In a log a 1Ah is text, shown as the control
// byte it is: the file gives none that ends it.
bool ReadCutLine(File& file, LineBuffer& line, LineContinuation& next) {
  if (file.text()) return ReadCutLineByBytes(file, line, next);
  std::string_view bytes = file.Peek(kDisplayLineMaxBytes);
  if (bytes.empty()) return false;
  const size_t used = CutDisplayLineInto(bytes, line, !file.log());
  next = NextOf(bytes.substr(0, used), !file.log());
  file.Skip(used);
  return true;
}

}  // namespace

DisplayLineCut CutDisplayLine(std::string_view bytes, bool end_mark_ends) {
  // 80 columns of text take 80 bytes at most, so reading 82 lets a line of
  // full width still find its CR LF instead of leaving the LF to show as an
  // empty line of its own.
  size_t n = std::min(bytes.size(), kDisplayLineMaxBytes);
  char text[kDisplayLineMaxBytes + 1];
  std::memcpy(text, bytes.data(), n);
  text[n] = '\0';
  // The NUL that ends the bytes given is not a byte of the file.
  size_t consumed = std::min(CutToWidth(text, 0, kDisplayColumns, end_mark_ends), n);
  return {std::string(text), consumed};
}

size_t CutDisplayLineInto(std::string_view bytes, LineBuffer& line, bool end_mark_ends) {
  // The text before the first line end, and whether it holds a TAB; 79
  // columns at the most even when every byte is one, so no character can
  // pass column 80 (a lead byte before the line end is taken alone, as the
  // cut takes it).
  const char* p = bytes.data();
  const size_t n = std::min(bytes.size(), kDisplayLineMaxBytes);
  size_t end = 0;
  bool tab = false;
  bool found = false;  // end is at the line end
#if defined(__SSE2__)
  // 16 bytes at a time while the bytes given hold 16 more.
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), nul = _mm_setzero_si128(),
                eot = _mm_set1_epi8(end_mark_ends ? 0x1A : '\n'), tabs = _mm_set1_epi8('\t');
  while (!found && end < n && bytes.size() - end >= 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + end));
    __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)),
                                _mm_or_si128(_mm_cmpeq_epi8(v, nul), _mm_cmpeq_epi8(v, eot)));
    auto stops = static_cast<uint32_t>(_mm_movemask_epi8(stop));
    auto tab_bits = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, tabs)));
    size_t run = stops != 0 ? static_cast<size_t>(std::countr_zero(stops)) : 16;
    tab = tab || (tab_bits & ((1u << run) - 1)) != 0;
    found = stops != 0 && end + run < n;
    end = std::min(end + run, n);
  }
#endif
  for (; !found && end < n; ++end) {
    auto c = static_cast<unsigned char>(p[end]);
    const bool end_mark = c == 0x1A && end_mark_ends;
    if (c > '\r' && !end_mark) continue;
    found = c == '\n' || c == '\r' || c == '\0' || end_mark;
    if (found) break;
    tab = tab || c == '\t';
  }
  if (end < n && end < kDisplayColumns && !tab) {
    line.Assign(bytes.substr(0, end));
    bool crlf = p[end] == '\r' && end + 1 < n && p[end + 1] == '\n';
    return end + (crlf ? 2 : 1);
  }
  DisplayLineCut cut = CutDisplayLine(bytes, end_mark_ends);
  line.Assign(cut.line);
  return cut.consumed;
}

bool ReadDisplayLine(File& file, LineBuffer& line, EncodedBlock& block,
                     const DisplayLineOptions& options, LineContinuation* next) {
  LineContinuation unused = LineContinuation::kNone;
  LineContinuation& cut = next ? *next : unused;
  if (!ReadCutLine(file, line, cut)) return false;
  if (!StartsEncodedBlock(line.view(), block)) return true;
  if (options.show_reading) options.show_reading();
  if (!options.presscode) return true;
  // Lines inside the block are read as display lines only: text that looks
  // like the start of another block is part of this one.
  for (;;) {
    uint64_t at = file.Tell();
    if (!ReadCutLine(file, line, cut)) return true;
    if (EndsEncodedBlock(line.view(), block)) {
      cut = LineContinuation::kNone;
      line.Assign(CompleteBlockNotice(block.kind));
      return true;
    }
    if (options.ends_article && options.ends_article(line.view(), "")) {
      line.Assign(IncompleteBlockNotice(block.kind));
      cut = LineContinuation::kNone;
      file.Seek(at);
      block.kind = EncodedBlockKind::kNone;
      return true;
    }
  }
}

}  // namespace tavi
