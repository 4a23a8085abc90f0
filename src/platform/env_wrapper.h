// An Env that hands every call to another: the base of an Env that changes
// a few services and keeps the rest (as LevelDB's EnvWrapper).
#ifndef TAVI_PLATFORM_ENV_WRAPPER_H_
#define TAVI_PLATFORM_ENV_WRAPPER_H_

#include "platform/env.h"

namespace tavi::platform {

// Relays Env calls to a target Env given at construction, keeping no state but the reference to
// it. A derived class overrides the services it changes and reaches the underlying ones through
// target(). The target is not owned, so it must outlive the wrapper. A call the target makes on
// itself runs the target's own method, not an override made here, so related services have to be
// overridden together.
class EnvWrapper : public Env {
 public:
  explicit EnvWrapper(Env& target) : target_(target) {}
  Env& target() const { return target_; }

  std::unique_ptr<RawFile> Open(std::string_view path, OpenMode mode) override {
    return target_.Open(path, mode);
  }
  std::optional<FileInfo> Stat(std::string_view path) override { return target_.Stat(path); }
  // Forwarded rather than left to Env's default, which would call Stat and pay for the parts this
  // query avoids. A subclass that changes what Stat reports must therefore override this too, or
  // the two can disagree.
  bool IsDirectory(std::string_view path) override { return target_.IsDirectory(path); }
  bool Remove(std::string_view path) override { return target_.Remove(path); }
  bool Rename(std::string_view from, std::string_view to) override { return target_.Rename(from, to); }
  // Env's default returns the path as given; without this forward, links the target can follow
  // would stay unresolved.
  std::string ResolvedPath(std::string_view path) override { return target_.ResolvedPath(path); }
  bool MakeDirectories(std::string_view path, bool private_to_user) override {
    return target_.MakeDirectories(path, private_to_user);
  }
  LockAttempt LockFile(std::string_view path, std::optional<int> wait_ms) override {
    return target_.LockFile(path, wait_ms);
  }
  std::unique_ptr<RawFile> CreateUniqueFile(std::string_view prefix, std::string* path) override {
    return target_.CreateUniqueFile(prefix, path);
  }
  size_t RemoveUniqueFiles(std::string_view prefix) override { return target_.RemoveUniqueFiles(prefix); }
  std::vector<DirEntry> ListDirectory(std::string_view dir) override { return target_.ListDirectory(dir); }
  // Does not pass through ListDirectory above, so filtering or adding entries there leaves the
  // scan's listing unchanged.
  std::optional<std::vector<DirEntry>> ListDirectoryWithoutAccess(std::string_view dir) override {
    return target_.ListDirectoryWithoutAccess(dir);
  }
  std::string CurrentDirectory() override { return target_.CurrentDirectory(); }
  bool ChangeDirectory(std::string_view dir) override { return target_.ChangeDirectory(dir); }
  void ClearArchive(std::string_view path) override { target_.ClearArchive(path); }
  bool HasArchive(std::string_view path) override { return target_.HasArchive(path); }
  void SetArchive(std::string_view path) override { target_.SetArchive(path); }
  // The reference is to the target's own list, so it is valid no longer than the target.
  const std::vector<std::string>& Environment() override { return target_.Environment(); }
  std::string ProgramPath() override { return target_.ProgramPath(); }
  DateTime LocalNow() override { return target_.LocalNow(); }
  int LocalOffsetMinutes(const DateTime& local) override { return target_.LocalOffsetMinutes(local); }
  void WriteError(std::string_view text) override { target_.WriteError(text); }
  void WriteOutput(std::string_view text) override { target_.WriteOutput(text); }
  bool ErrorIsTerminal() override { return target_.ErrorIsTerminal(); }
  int ReadInputByte() override { return target_.ReadInputByte(); }
  // Both text conversions have pass-through defaults in Env; inheriting those would silently skip
  // the target's conversion.
  std::string TextToLocale(std::string_view sjis) override { return target_.TextToLocale(sjis); }
  ConvertedText TextFromLocale(std::string_view text) override { return target_.TextFromLocale(text); }
  ChildResult RunCommand(std::string_view interpreter, std::string_view command) override {
    return target_.RunCommand(interpreter, command);
  }
  TerminalOpening OpenTerminal(int min_columns, int min_rows) override {
    return target_.OpenTerminal(min_columns, min_rows);
  }

 private:
  Env& target_;
};

}  // namespace tavi::platform

#endif  // TAVI_PLATFORM_ENV_WRAPPER_H_
