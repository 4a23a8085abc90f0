#include "base/held_files_env.h"

#include <algorithm>

#include "base/bytes_file.h"

namespace tavi {

HeldFilesEnv::HeldFilesEnv(platform::Env& target, size_t budget_bytes)
    : EnvWrapper(target), budget_(budget_bytes) {}

std::unique_ptr<platform::RawFile> HeldFilesEnv::Open(std::string_view path, platform::OpenMode mode) {
  if (mode != platform::OpenMode::kRead) return target().Open(path, mode);
  auto it = held_.find(path);
  if (it != held_.end()) return std::make_unique<BytesFile>(it->second, true);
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
  return std::make_unique<BytesFile>(it->second, true);
}

}  // namespace tavi
