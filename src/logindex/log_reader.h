// Reads a capture log line by line for the scanner, the way the text-mode
// line reader reads a log (File::ReadAsLog: CR LF is a line end, a 1Ah byte
// ends the text only as the log's last byte, a line is cut to the line
// buffer's 255 bytes without splitting a double-byte character), but
// straight out of one large buffer: the lines the scanner only looks at are
// never copied. The buffer never grows: of a line longer
// than it only the bytes kept are held.
#ifndef TAVI_LOGINDEX_LOG_READER_H_
#define TAVI_LOGINDEX_LOG_READER_H_

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "base/read_window.h"
#include "platform/env.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavi::logindex {

class LogReader {
 public:
  LogReader();
  // Starts on `file` at the byte offset `start`; the bytes from offset `end`
  // on are not read (the log ends there, or at the file's end before it).
  // One reader serves every log of a scan, so its buffer is taken once.
  void Open(std::unique_ptr<platform::RawFile> file, uint64_t start,
            uint64_t end = UINT64_MAX);
  void Close() { file_.reset(); }

  // The next line without its line end, cut to 255 bytes; false at the end
  // of the text. The view lasts until the next call.
  bool Next(std::string_view* line) {
    // The common case: a short line wholly in the buffer.
    return NextBuffered(line) || NextSlow(line);
  }
  // The next line like Next, but only when it lies wholly in the buffer and
  // needs no cut: nothing is read from the file, so every view taken so far
  // stays valid and Rewind can take the lines back. False otherwise, with
  // nothing consumed.
  bool NextBuffered(std::string_view* line) {
    const char* start = window_.data() + window_.pos;
    size_t length = LineLength(start, text_end_ - window_.pos);
    if (length >= kLineCapacity) return false;  // kNoLineEnd too
    window_.pos += length + 1;
    if (length > 0 && start[length - 1] == '\r') --length;
    *line = std::string_view(start, length);
    return true;
  }
  // A point to come back to, valid while only NextBuffered reads lines.
  size_t Mark() const { return window_.pos; }
  void Rewind(size_t mark) { window_.pos = mark; }

  // Passes over the complete lines at the read position that begin with none
  // of the three bytes, as if each were read with Next, and returns how many
  // there were. Stops before a line that begins with one of them and before
  // a line not yet wholly in the buffer.
  size_t SkipLinesNotStartingWith(char a, char b, char c);

  // The byte offset in the file of the next line.
  uint64_t offset() const { return window_.offset + window_.pos; }
  // The memory held for the text, which no line makes larger.
  size_t buffer_capacity() const { return window_.capacity; }

 private:
  static constexpr size_t kLineCapacity = 255;
  static constexpr size_t kNoLineEnd = ~size_t{0};
  // The bytes in front of the first LF among the n at start. Most lines are
  // short: a look at 64 bytes finds their end without a library call.
  static size_t LineLength(const char* start, size_t n) {
    if (n == 0) return kNoLineEnd;  // nothing read yet, perhaps no memory either
#if defined(__SSE2__)
    if (n >= 64) {
      const __m128i lf = _mm_set1_epi8('\n');
      auto feeds = [&](const char* at) {
        return static_cast<uint32_t>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), lf)));
      };
      if (uint32_t found = feeds(start) | feeds(start + 16) << 16; found != 0) {
        return static_cast<size_t>(std::countr_zero(found));
      }
      if (uint32_t found = feeds(start + 32) | feeds(start + 48) << 16; found != 0) {
        return 32 + static_cast<size_t>(std::countr_zero(found));
      }
    }
#endif
    const void* lf = std::memchr(start, '\n', n);
    return lf == nullptr ? kNoLineEnd : static_cast<size_t>(static_cast<const char*>(lf) - start);
  }
  bool NextSlow(std::string_view* line);
  bool Fill();

  std::unique_ptr<platform::RawFile> file_;
  uint64_t end_ = 0;        // the offset where the text stops
  ReadWindow window_;       // pos is the start of the next line
  size_t text_end_ = 0;     // end of the text in the window (the end mark, or end)
  bool eof_ = false;        // the file has nothing more
  bool ended_ = false;      // the log's end mark was met
  // The first bytes of a line too long for the buffer: enough for its cut.
  char long_line_[kLineCapacity + 1];
};

}  // namespace tavi::logindex

#endif  // TAVI_LOGINDEX_LOG_READER_H_
