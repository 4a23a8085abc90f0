/*
 * Bytes gather in pending_ and reach a temporary file once 256 KiB or more are held; Commit writes
 * the rest, syncs, closes and renames. Until committed_ is set, the destructor closes and removes
 * the temporary. Write must not follow Commit, which leaves file_ null.
 */
#include "export/file_replacement.h"

#include "base/exit_program.h"
#include "base/file_services.h"

namespace tavi {
namespace {

constexpr size_t kFlushBytes = 256 * 1024;

}  // namespace

std::string TemporaryPrefix(std::string_view path) {
  size_t slash = path.rfind('/');
  size_t name = slash == std::string_view::npos ? 0 : slash + 1;
  return std::string(path.substr(0, name)) + "." + std::string(path.substr(name)) + "~";
}

FileReplacement::FileReplacement(platform::Env& env, std::string path)
    : env_(env), path_(std::move(path)) {
  std::string prefix = TemporaryPrefix(path_);
  // Comes before the creation, since the new temporary starts with the same prefix.
  env_.RemoveUniqueFiles(prefix);
  file_ = env_.CreateUniqueFile(prefix, &temporary_);
  if (!file_) ExitProgram(temporary_ + " がオープンできません");
}

FileReplacement::~FileReplacement() {
  if (committed_) return;
  file_.reset();
  env_.Remove(temporary_);
}

void FileReplacement::Write(std::string_view bytes) {
  pending_ += bytes;
  if (pending_.size() >= kFlushBytes) Flush();
}

void FileReplacement::Flush() {
  if (file_->Write(pending_.data(), pending_.size()) != pending_.size()) {
    ExitProgram(WriteFailed(path_));
  }
  pending_.clear();
}

void FileReplacement::Commit() {
  Flush();
  // Kept for later so that the file is closed even when the sync failed.
  bool synced = file_->Sync();
  file_.reset();  // closed before the rename
  if (!synced || !env_.Rename(temporary_, path_)) ExitProgram(WriteFailed(path_));
  committed_ = true;
}

}  // namespace tavi
