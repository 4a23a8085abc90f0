#include "base/file_services.h"

#include <algorithm>
#include <cstring>

#include "base/bytes_file.h"
#include "base/exit_program.h"
#include "sjis/sjis.h"

namespace tavi {
namespace {

constexpr char kEndOfText = 0x1A;

// A DOS editor may end a text file with 1Ah; text appended after it would be
// invisible to every text-mode reader, so the marker goes first.
void DropEndOfTextMarker(platform::Env& env, std::string_view path) {
  auto file = env.Open(path, platform::OpenMode::kReadWrite);
  if (!file) return;
  uint64_t size = file->Size();
  char last = 0;
  if (size > 0 && file->Seek(size - 1) && file->Read(&last, 1) == 1 && last == kEndOfText) {
    file->Truncate(size - 1);
  }
}

}  // namespace

File::File(std::unique_ptr<platform::RawFile> raw, std::string path, bool text, bool writing,
           size_t buffer_bytes)
    : raw_(std::move(raw)), path_(std::move(path)), text_(text), writing_(writing), window_(buffer_bytes) {
  // A file held in memory whole is read there, not copied into a window.
  if (!writing_) {
    if (std::string_view held = raw_->Held(); held.data() != nullptr) window_.Lend(held.data(), held.size());
  }
}

File File::OverBytes(std::string bytes, bool text) {
  auto raw = std::make_unique<BytesFile>(std::make_shared<const std::string>(std::move(bytes)), false);
  return File(std::move(raw), "", text, false);
}

File File::OverRaw(std::unique_ptr<platform::RawFile> raw, bool text, size_t buffer_bytes) {
  return File(std::move(raw), "", text, false, buffer_bytes);
}

std::optional<File> File::TryOpen(platform::Env& env, std::string_view path,
                                  std::string_view mode) {
  bool fresh = mode.size() == 3 && mode[0] == 'w' && mode[2] == 'x';
  if (mode.size() != 2 && !fresh) return std::nullopt;
  bool text = mode[1] == 't';
  platform::OpenMode m;
  switch (mode[0]) {
    case 'r': m = platform::OpenMode::kRead; break;
    case 'w': m = platform::OpenMode::kWrite; break;
    case 'a': m = platform::OpenMode::kAppend; break;
    default: return std::nullopt;
  }
  if (fresh) {
    // A link is removed, not followed; should one be planted again before
    // the creation, the exclusive creation fails.
    env.Remove(path);
    m = platform::OpenMode::kCreateNew;
  }
  if (m == platform::OpenMode::kAppend && text) DropEndOfTextMarker(env, path);
  auto raw = env.Open(path, m);
  if (!raw) return std::nullopt;
  return File(std::move(raw), std::string(path), text, m != platform::OpenMode::kRead);
}

size_t File::Read(char* out, size_t n) {
  size_t done = 0;
  while (done < n && !ended_) {
    if (!text_ && Available() == 0 && n - done >= kBufferSize && window_.lent == nullptr) {
      // A large block goes straight to the caller, not through the buffer.
      size_t k = raw_->Read(out + done, n - done);
      window_.Restart(window_.offset + window_.end + k);
      done += k;
      break;
    }
    if (Available() == 0 && !Fill()) break;
    if (!text_) {
      size_t k = std::min(n - done, Available());
      std::memcpy(out + done, window_.data() + window_.pos, k);
      window_.pos += k;
      done += k;
      continue;
    }
    char c = window_.data()[window_.pos];
    if (c == kEndOfText && EndMarkAt(window_.offset + window_.pos)) {
      ended_ = true;
      break;
    }
    if (c == '\r') {
      if (Available() < 2) Fill();
      if (Available() >= 2 && window_.data()[window_.pos + 1] == '\n') {
        ++window_.pos;
        continue;
      }
    }
    out[done++] = c;
    ++window_.pos;
  }
  return done;
}

bool File::Write(std::string_view data) {
  if (!text_) return raw_->Write(data.data(), data.size()) == data.size();
  std::string converted;
  converted.reserve(data.size() + data.size() / 16 + 2);
  for (char c : data) {
    if (c == '\n') converted.push_back('\r');
    converted.push_back(c);
  }
  return raw_->Write(converted.data(), converted.size()) == converted.size();
}

uint64_t File::Tell() const { return writing_ ? raw_->Tell() : window_.offset + window_.pos; }

bool File::Seek(uint64_t offset) {
  ended_ = false;
  // The raw file stays where the window's bytes end.
  if (!writing_ && window_.Holds(offset)) {
    window_.pos = static_cast<size_t>(offset - window_.offset);
    return true;
  }
  window_.Restart(offset);
  // Past the end of a held file, as past the end of any: the next read
  // finds nothing.
  if (window_.lent != nullptr) return true;
  return raw_->Seek(offset);
}

std::string_view File::Peek(size_t n) {
  if (text_) return {};
  while (Available() < n && Fill()) {
  }
  std::string_view bytes(window_.data() + window_.pos, Available());
  if (log_last_) bytes = bytes.substr(0, LogEndWithin(bytes.data(), bytes.size()));
  return bytes;
}

const char* File::FindLineEnd(const char* from, size_t n) const {
  const char* lf = static_cast<const char*>(std::memchr(from, '\n', n));
  if (!text_) return lf;
  size_t before_lf = lf != nullptr ? static_cast<size_t>(lf - from) : n;
  if (log_last_) {
    size_t mark = LogEndWithin(from, before_lf);
    return mark < before_lf ? from + mark : lf;
  }
  const void* eot = std::memchr(from, kEndOfText, before_lf);
  return eot != nullptr ? static_cast<const char*>(eot) : lf;
}

size_t File::LogEndWithin(const char* from, size_t n) const {
  uint64_t at = window_.offset + static_cast<uint64_t>(from - window_.data());
  if (*log_last_ >= at && *log_last_ - at < n && from[*log_last_ - at] == kEndOfText) {
    return static_cast<size_t>(*log_last_ - at);
  }
  return n;
}

void File::ReadAsLog() {
  uint64_t size = raw_->Size();
  log_last_ = size > 0 ? size - 1 : UINT64_MAX;
}

bool File::ReadLineInto(LineBuffer& line) {
  if (ended_) return false;
  size_t scanned = 0;      // unread bytes already known to hold no line end
  bool long_line = false;  // its first bytes are in the line buffer, the rest is let go
  const char* end = nullptr;  // the LF, or in text mode the 1Ah, that ends the line
  for (;;) {
    // Nothing to search before the first fill, when there is no buffer yet.
    if (Available() > scanned) {
      end = FindLineEnd(window_.data() + window_.pos + scanned, Available() - scanned);
      if (end != nullptr) break;
    }
    scanned = Available();
    // More bytes than the cut looks at and no line end yet: only the first
    // ones are kept, so that no line makes the buffer grow.
    if (scanned > LineBuffer::kCapacity) {
      if (!long_line) std::memcpy(line.data_, window_.data() + window_.pos, sizeof line.data_);
      long_line = true;
      window_.pos += scanned;
      scanned = 0;
    }
    if (!Fill()) break;
  }
  bool end_of_text = end != nullptr && *end == kEndOfText;
  if (end_of_text) ended_ = true;
  const char* start = window_.data() + window_.pos;
  size_t length;
  if (long_line) {
    if (end != nullptr) window_.pos = static_cast<size_t>(end - window_.data()) + (end_of_text ? 0 : 1);
    start = line.data_;
    length = sizeof line.data_;  // more than 255: cut below
  } else {
    if (end == nullptr && Available() == 0) return false;
    length = end != nullptr ? static_cast<size_t>(end - start) : Available();
    if (end_of_text && length == 0) return false;
    window_.pos += length + (end != nullptr && !end_of_text ? 1 : 0);
    if (text_ && end != nullptr && !end_of_text && length > 0 && start[length - 1] == '\r') {
      --length;
    }
  }
  // A line "ends with LF" for the 255-byte rule when a line end followed it.
  bool lf_ended = end != nullptr && !end_of_text;
  size_t keep = length;
  if (length > LineBuffer::kCapacity || (length == LineBuffer::kCapacity && lf_ended)) {
    size_t i = 0;
    while (i < length) {
      bool lead = sjis::IsLeadByte(start[i]);
      if (i >= (lead ? LineBuffer::kCapacity - 1 : LineBuffer::kCapacity)) break;
      i += lead ? 2 : 1;
    }
    keep = std::min(i, length);
  }
  std::memmove(line.data_, start, keep);
  line.data_[keep] = '\0';
  line.length_ = keep;
  return true;
}

File OpenFile(platform::Env& env, std::string_view path, std::string_view mode) {
  auto file = File::TryOpen(env, path, mode);
  if (!file) ExitProgram(std::string(path) + " がオープンできません");
  return std::move(*file);
}

std::string WriteFailed(std::string_view path) {
  return std::string(path) + " の書き込みに失敗しました";
}

void ReadBlock(void* buffer, size_t item_size, size_t count, File& file) {
  size_t want = item_size * count;
  if (file.Read(static_cast<char*>(buffer), want) != want) ExitProgram("読み込みに失敗しました");
}

void WriteBlock(const void* data, size_t item_size, size_t count, File& file) {
  if (!file.Write(std::string_view(static_cast<const char*>(data), item_size * count))) {
    ExitProgram(WriteFailed(file.path()));
  }
}

bool ReadLine(File& file, LineBuffer& line) { return file.ReadLineInto(line); }

void ReadLineOrStop(File& file, LineBuffer& line) {
  if (!ReadLine(file, line)) ExitProgram("ログが不正な手段で書き換えられています");
}

}  // namespace tavi
