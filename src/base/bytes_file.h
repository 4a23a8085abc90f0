// A file read from bytes in memory: reading, seeking and sizing; nothing is
// written. Bytes shared by every open of a held file are also lent to the
// File reading them, which reads them in place.
#ifndef TAVI_BASE_BYTES_FILE_H_
#define TAVI_BASE_BYTES_FILE_H_

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/env.h"

namespace tavi {

class BytesFile : public platform::RawFile {
 public:
  // `lend`: the bytes outlive this file (a held file's), so Held gives them.
  BytesFile(std::shared_ptr<const std::string> bytes, bool lend) : bytes_(std::move(bytes)), lend_(lend) {}
  size_t Read(void* buffer, size_t n) override {
    size_t k = position_ < bytes_->size() ? std::min(n, bytes_->size() - position_) : 0;
    std::memcpy(buffer, bytes_->data() + position_, k);
    position_ += k;
    return k;
  }
  size_t Write(const void*, size_t) override { return 0; }
  // Past the end, as past the end of any file: the next read finds nothing.
  bool Seek(uint64_t offset) override {
    position_ = static_cast<size_t>(std::min<uint64_t>(offset, bytes_->size()));
    return true;
  }
  uint64_t Tell() const override { return position_; }
  uint64_t Size() const override { return bytes_->size(); }
  bool Truncate(uint64_t) override { return false; }
  bool Sync() override { return true; }
  std::string_view Held() const override { return lend_ ? std::string_view(*bytes_) : std::string_view(); }

 private:
  std::shared_ptr<const std::string> bytes_;
  bool lend_;
  size_t position_ = 0;
};

}  // namespace tavi

#endif  // TAVI_BASE_BYTES_FILE_H_
