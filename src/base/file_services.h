// Files opened in the DOS modes, with every failure fatal: an open that fails
// ends the program with "<path> がオープンできません", a short block read with
// "読み込みに失敗しました", a short block write with "<path> の書き込みに失敗しました".
//
// Text mode turns CR LF into LF and stops at a 1Ah byte when reading, and
// turns LF into CR LF when writing. Offsets are true byte offsets in the file.
#ifndef TAVI_BASE_FILE_SERVICES_H_
#define TAVI_BASE_FILE_SERVICES_H_

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/line_buffer.h"
#include "base/read_window.h"
#include "platform/env.h"

namespace tavi {

class File {
 public:
  // mode: "rt", "rb", "wt", "wb", "at" or "ab"; nullopt when it cannot be
  // opened. "wtx" and "wbx" make a new file for the program's own temporary
  // files (the edit, formatted and copy files, the swap image): whatever is
  // at the name, a stale file or a planted link, is removed first (never
  // what a link points to), then the file is created exclusively.
  static std::optional<File> TryOpen(platform::Env& env, std::string_view path,
                                     std::string_view mode);
  // A file opened for reading on bytes held in memory, in text mode or not:
  // what a file read whole and changed on the way in is read back from.
  static File OverBytes(std::string bytes, bool text);
  // A file opened for reading on a file of the caller's (one that serves
  // reads from bytes it already holds), read `buffer_bytes` at a time: a
  // short text read from memory need not be copied in a large block.
  static File OverRaw(std::unique_ptr<platform::RawFile> raw, bool text, size_t buffer_bytes);

  File(File&&) = default;
  File& operator=(File&&) = default;

  // Reads up to n bytes (text-mode rules apply); fewer at the end of the text.
  size_t Read(char* buffer, size_t n);
  // Writes the bytes (LF becomes CR LF in text mode); false on a short write.
  bool Write(std::string_view data);
  // The true byte offset of the next byte to be read, or the end after a write.
  uint64_t Tell() const;
  // Seeks to a true byte offset; the text-mode end marker is forgotten. A
  // seek inside what is held in memory only moves the position there.
  bool Seek(uint64_t offset);
  // The next bytes of a file read in binary mode, at least `n` unless the
  // file ends first, without taking them (more may be given); Skip takes
  // them. In text mode nothing is given. A log's end mark is not given: its
  // text ends before it.
  std::string_view Peek(size_t n);
  void Skip(size_t n) { window_.pos += std::min(n, Available()); }
  bool text() const { return text_; }
  uint64_t Size() const { return raw_->Size(); }
  // The path the file was opened by (empty for one over bytes).
  const std::string& path() const { return path_; }
  bool Truncate(uint64_t size) { return raw_->Truncate(size); }
  bool Sync() { return raw_->Sync(); }
  // Reads the next line into `line` (see ReadLine).
  bool ReadLineInto(LineBuffer& line);
  // Reads the file as a capture log: a 1Ah byte ends its text only as the
  // file's last byte (the end mark a DOS program writes); inside the log it
  // is a byte like any other, which the scan reads past too.
  void ReadAsLog();
  // Whether a 1Ah byte at this offset ends the text: any does, but in a log
  // only its last byte.
  bool EndMarkAt(uint64_t offset) const { return !log_last_ || offset == *log_last_; }
  bool log() const { return log_last_.has_value(); }
  // The memory held for reading, which no line makes larger.
  size_t buffer_capacity() const { return window_.capacity; }
  // Reads `bytes` at a time (a window a long line makes larger) instead of
  // 64 KiB, for a reader that seeks to many places and reads a little at
  // each. Takes effect before the first read.
  void SetReadSize(size_t bytes) { window_.initial_capacity = bytes; }

 private:
  static constexpr size_t kBufferSize = 64 * 1024;
  File(std::unique_ptr<platform::RawFile> raw, std::string path, bool text, bool writing,
       size_t buffer_bytes = kBufferSize);
  bool Fill() { return window_.Refill(*raw_).read > 0; }
  // The first LF, or in text mode a 1Ah before it, among the n bytes at from.
  const char* FindLineEnd(const char* from, size_t n) const;
  size_t Available() const { return window_.available(); }
  // Where a log's end mark lies among the n window bytes at `from`; n when
  // it is not among them.
  size_t LogEndWithin(const char* from, size_t n) const;

  std::unique_ptr<platform::RawFile> raw_;
  std::string path_;
  bool text_;
  bool writing_;
  bool ended_ = false;  // a 1Ah byte was met (text mode)
  // A log: the offset of its last byte, the one place its end mark counts.
  std::optional<uint64_t> log_last_;
  ReadWindow window_;
};

File OpenFile(platform::Env& env, std::string_view path, std::string_view mode);

// The write-failure report: the file that could not be written, then
// "の書き込みに失敗しました", so that the user knows which disk is full.
std::string WriteFailed(std::string_view path);

// Reads count items of item_size bytes; fewer is the read-failure report.
void ReadBlock(void* buffer, size_t item_size, size_t count, File& file);
// Writes count items of item_size bytes; fewer is the write-failure report.
void WriteBlock(const void* data, size_t item_size, size_t count, File& file);

// Reads the next line into the line buffer, without its line end: at most 255
// bytes (254 when byte 255 would start a double-byte character), the rest of a
// longer line skipped. False at the end of the file.
bool ReadLine(File& file, LineBuffer& line);
// ReadLine, where the end of the file means the log was rewritten behind the
// index's back: "ログが不正な手段で書き換えられています".
void ReadLineOrStop(File& file, LineBuffer& line);

}  // namespace tavi

#endif  // TAVI_BASE_FILE_SERVICES_H_
