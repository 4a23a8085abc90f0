// A file written under a temporary name beside the one it replaces and
// renamed over it only once it is complete, so that a run killed or failed
// half way leaves the old file as it was.
#ifndef TAVI_EXPORT_FILE_REPLACEMENT_H_
#define TAVI_EXPORT_FILE_REPLACEMENT_H_

#include <memory>
#include <string>
#include <string_view>

#include "platform/env.h"

namespace tavi {

// The temporaries of `path` are "." + its name + "~" and six letters and
// digits, in its directory.
std::string TemporaryPrefix(std::string_view path);

class FileReplacement {
 public:
  // Removes the temporaries earlier runs left for `path` (the caller holds
  // what keeps other writers of it away) and creates a new one; one that
  // cannot be created ends the program with "<name> がオープンできません".
  FileReplacement(platform::Env& env, std::string path);
  // Removes the temporary unless it was committed.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Appends bytes (held until enough have come); a failed write ends the
  // program with "<path> の書き込みに失敗しました".
  void Write(std::string_view bytes);
  // Writes what is held, makes the file durable and renames it over `path`;
  // a failure ends the program with "<path> の書き込みに失敗しました".
  void Commit();

  const std::string& path() const { return path_; }

 private:
  void Flush();

  platform::Env& env_;
  std::string path_;
  std::string temporary_;
  std::unique_ptr<platform::RawFile> file_;
  std::string pending_;
  bool committed_ = false;
};

}  // namespace tavi

#endif  // TAVI_EXPORT_FILE_REPLACEMENT_H_
