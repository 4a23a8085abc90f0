// An Env for a reader that opens the same few files again and again at
// many places (the export, one open per record): each file opened for
// reading is read whole once, in one pass, and every later open reads it
// where it is held. Files past the memory budget are opened as usual.
#ifndef TAVI_BASE_HELD_FILES_ENV_H_
#define TAVI_BASE_HELD_FILES_ENV_H_

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "platform/env_wrapper.h"

namespace tavi {

class HeldFilesEnv : public platform::EnvWrapper {
 public:
  HeldFilesEnv(platform::Env& target, size_t budget_bytes);

  // Reading opens of a file are served from memory; the file's size when it
  // was first opened is what every later open reads (the caller holds what
  // keeps writers away, as the scan's lock does for logs).
  std::unique_ptr<platform::RawFile> Open(std::string_view path, platform::OpenMode mode) override;

  size_t held_bytes() const { return held_bytes_; }

 private:
  std::map<std::string, std::shared_ptr<const std::string>, std::less<>> held_;
  size_t budget_;
  size_t held_bytes_ = 0;
};

}  // namespace tavi

#endif  // TAVI_BASE_HELD_FILES_ENV_H_
