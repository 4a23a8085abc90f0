// An Env over another that counts the reads and seeks of the files it
// opens: what a reader costs in system calls, for tests that hold a reader
// to reading each byte once.
#ifndef TAVI_TESTING_COUNTING_ENV_H_
#define TAVI_TESTING_COUNTING_ENV_H_

#include <memory>

#include "platform/env_wrapper.h"

namespace tavi::platform {

class CountingEnv : public EnvWrapper {
 public:
  using EnvWrapper::EnvWrapper;

  std::unique_ptr<RawFile> Open(std::string_view path, OpenMode mode) override {
    auto file = EnvWrapper::Open(path, mode);
    if (!file) return file;
    ++opens;
    return std::make_unique<Counted>(std::move(file), *this);
  }

  int opens = 0;
  int reads = 0;
  int seeks = 0;
  uint64_t bytes_read = 0;

 private:
  class Counted : public RawFile {
   public:
    Counted(std::unique_ptr<RawFile> file, CountingEnv& env) : file_(std::move(file)), env_(env) {}
    size_t Read(void* buffer, size_t n) override {
      ++env_.reads;
      size_t k = file_->Read(buffer, n);
      env_.bytes_read += k;
      return k;
    }
    size_t Write(const void* data, size_t n) override { return file_->Write(data, n); }
    bool Seek(uint64_t offset) override {
      ++env_.seeks;
      return file_->Seek(offset);
    }
    uint64_t Tell() const override { return file_->Tell(); }
    uint64_t Size() const override { return file_->Size(); }
    bool Truncate(uint64_t size) override { return file_->Truncate(size); }
    bool Sync() override { return file_->Sync(); }
    std::string_view Held() const override { return file_->Held(); }

   private:
    std::unique_ptr<RawFile> file_;
    CountingEnv& env_;
  };
};

}  // namespace tavi::platform

#endif  // TAVI_TESTING_COUNTING_ENV_H_
