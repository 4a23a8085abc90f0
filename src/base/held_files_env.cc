#include "base/held_files_env.h"

#include <algorithm>
#include <cstring>

namespace tavi {
namespace {

// Reads, seeks and sizes over bytes shared by every open of the file, and
// lends them to whoever reads it through a File.
class HeldFile : public platform::RawFile {
 public:
  explicit HeldFile(std::shared_ptr<const std::string> bytes) : bytes_(std::move(bytes)) {}
  size_t Read(void* buffer, size_t n) override {
    size_t k = position_ < bytes_->size() ? std::min(n, bytes_->size() - position_) : 0;
    std::memcpy(buffer, bytes_->data() + position_, k);
    position_ += k;
    return k;
  }
  size_t Write(const void*, size_t) override { return 0; }
  bool Seek(uint64_t offset) override {
    position_ = static_cast<size_t>(std::min<uint64_t>(offset, bytes_->size()));
    return offset <= bytes_->size();
  }
  uint64_t Tell() const override { return position_; }
  uint64_t Size() const override { return bytes_->size(); }
  bool Truncate(uint64_t) override { return false; }
  bool Sync() override { return true; }
  std::string_view Held() const override { return *bytes_; }

 private:
  std::shared_ptr<const std::string> bytes_;
  size_t position_ = 0;
};

}  // namespace

HeldFilesEnv::HeldFilesEnv(platform::Env& target, size_t budget_bytes)
    : EnvWrapper(target), budget_(budget_bytes) {}

std::unique_ptr<platform::RawFile> HeldFilesEnv::Open(std::string_view path, platform::OpenMode mode) {
  if (mode != platform::OpenMode::kRead) return target().Open(path, mode);
  auto it = held_.find(path);
  if (it != held_.end()) return std::make_unique<HeldFile>(it->second);
  auto file = target().Open(path, mode);
  if (!file) return file;
  uint64_t size = file->Size();
  if (size > budget_ - std::min(budget_, held_bytes_)) return file;
  auto bytes = std::make_shared<std::string>();
  bytes->resize(static_cast<size_t>(size));
  size_t read = 0;
  while (read < bytes->size()) {
    size_t n = file->Read(bytes->data() + read, bytes->size() - read);
    if (n == 0) break;
    read += n;
  }
  // A file that gave fewer bytes than its size (an error, or cut meanwhile)
  // is held as far as it could be read, as a reader would have found it.
  bytes->resize(read);
  held_bytes_ += read;
  it = held_.emplace(std::string(path), std::move(bytes)).first;
  return std::make_unique<HeldFile>(it->second);
}

}  // namespace tavi
