#include "pager/display_line_reader.h"

#include <algorithm>
#include <cstring>

#include "screen/display_width.h"

namespace tavi {
namespace {

// The bytes a display line is cut from: up to the first line end (CR and
// the byte after it, LF, NUL or 1Ah), kDisplayLineMaxBytes at the most.
size_t LineBytes(std::string_view bytes) {
  size_t n = std::min(bytes.size(), kDisplayLineMaxBytes);
  const char* p = bytes.data();
  size_t end = n;
  for (char c : {'\n', '\0', '\x1a', '\r'}) {
    if (const void* at = std::memchr(p, c, end)) end = static_cast<size_t>(static_cast<const char*>(at) - p);
  }
  if (end == n) return n;
  // The byte after a CR, to see whether an LF belongs to this line end.
  return p[end] == '\r' ? std::min(end + 2, n) : end + 1;
}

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
// bytes used. The bytes are looked at where the file holds them and only
// those used are taken, so nothing is read twice.
bool ReadCutLine(File& file, LineBuffer& line) {
  if (file.text()) return ReadCutLineByBytes(file, line);
  std::string_view bytes = file.Peek(kDisplayLineMaxBytes);
  size_t n = LineBytes(bytes);
  if (n == 0) return false;
  DisplayLineCut cut = CutDisplayLine(bytes.substr(0, n));
  file.Skip(cut.consumed);
  line.Assign(cut.line);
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
