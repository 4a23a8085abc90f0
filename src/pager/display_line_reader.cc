#include "pager/display_line_reader.h"

#include <algorithm>
#include <cstring>

#include "screen/display_width.h"

namespace tavi {
namespace {

// The same one byte at a time, for a file in text mode (where the bytes
// read are not the bytes held); a line cut at column 80 (or a CR without its
// LF) is followed by a seek back.
bool ReadCutLineByBytes(File& file, LineBuffer& line) {
  uint64_t start = file.Tell();
  char bytes[kDisplayLineMaxBytes];
  size_t n = 0;
  while (n < kDisplayLineMaxBytes && file.Read(bytes + n, 1) == 1) {
    char c = bytes[n++];
    if (c == '\n' || c == '\0' || c == '\x1a') break;
    if (c == '\r') {
      if (n < kDisplayLineMaxBytes && file.Read(bytes + n, 1) == 1) ++n;
      break;
    }
  }
  if (n == 0) return false;
  DisplayLineCut cut = CutDisplayLine(std::string_view(bytes, n));
  if (cut.consumed != n) file.Seek(start + cut.consumed);
  line.Assign(cut.line);
  return true;
}

// One display line from the file position; the file is left just after the
// bytes used. The bytes are looked at where the file holds them (the cut
// looks no further than the first line end) and only those used are taken,
// so nothing is read twice.
bool ReadCutLine(File& file, LineBuffer& line) {
  if (file.text()) return ReadCutLineByBytes(file, line);
  std::string_view bytes = file.Peek(kDisplayLineMaxBytes);
  if (bytes.empty()) return false;
  file.Skip(CutDisplayLineInto(bytes, line));
  return true;
}

}  // namespace

DisplayLineCut CutDisplayLine(std::string_view bytes) {
  // 80 columns of text take 80 bytes at most, so reading 82 lets a line of
  // full width still find its CR LF instead of leaving the LF to show as an
  // empty line of its own.
  size_t n = std::min(bytes.size(), kDisplayLineMaxBytes);
  char text[kDisplayLineMaxBytes + 1];
  std::memcpy(text, bytes.data(), n);
  text[n] = '\0';
  // The NUL that ends the bytes given is not a byte of the file.
  size_t consumed = std::min(CutToWidth(text, 0, kDisplayColumns), n);
  return {std::string(text), consumed};
}

size_t CutDisplayLineInto(std::string_view bytes, LineBuffer& line) {
  // The text before the first line end, and whether it holds a TAB; 79
  // columns at the most even when every byte is one, so no character can
  // pass column 80 (a lead byte before the line end is taken alone, as the
  // cut takes it).
  const char* p = bytes.data();
  const size_t n = std::min(bytes.size(), kDisplayLineMaxBytes);
  size_t end = 0;
  bool tab = false;
  for (; end < n; ++end) {
    auto c = static_cast<unsigned char>(p[end]);
    if (c > '\r' && c != 0x1A) continue;
    if (c == '\n' || c == '\r' || c == '\0' || c == 0x1A) break;
    tab = tab || c == '\t';
  }
  if (end < n && end < kDisplayColumns && !tab) {
    line.Assign(bytes.substr(0, end));
    bool crlf = p[end] == '\r' && end + 1 < n && p[end + 1] == '\n';
    return end + (crlf ? 2 : 1);
  }
  DisplayLineCut cut = CutDisplayLine(bytes);
  line.Assign(cut.line);
  return cut.consumed;
}

bool ReadDisplayLine(File& file, LineBuffer& line, EncodedBlock& block,
                     const DisplayLineOptions& options) {
  if (!ReadCutLine(file, line)) return false;
  if (!StartsEncodedBlock(line.view(), block)) return true;
  if (options.show_reading) options.show_reading();
  if (!options.presscode) return true;
  // Lines inside the block are read as display lines only: text that looks
  // like the start of another block is part of this one.
  for (;;) {
    uint64_t at = file.Tell();
    if (!ReadCutLine(file, line)) return true;
    if (EndsEncodedBlock(line.view(), block)) {
      line.Assign(CompleteBlockNotice(block.kind));
      return true;
    }
    if (options.ends_article && options.ends_article(line.view(), "")) {
      line.Assign(IncompleteBlockNotice(block.kind));
      file.Seek(at);
      block.kind = EncodedBlockKind::kNone;
      return true;
    }
  }
}

}  // namespace tavi
