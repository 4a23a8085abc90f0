// The Env of the running system: POSIX files, the process environment, the
// executable's path and child processes, with Shift-JIS converted to the
// locale's character set at every crossing.
#ifndef TAVI_PLATFORM_POSIX_ENV_H_
#define TAVI_PLATFORM_POSIX_ENV_H_

#include <map>
#include <optional>
#include <tuple>

#include "platform/env.h"
#include "platform/local_offsets.h"
#include "platform/locale_codec.h"

namespace tavi::platform {

class PosixEnv : public Env {
 public:
  PosixEnv();

  std::unique_ptr<RawFile> Open(std::string_view path, OpenMode mode) override;
  std::optional<FileInfo> Stat(std::string_view path) override;
  bool IsDirectory(std::string_view path) override;
  bool Remove(std::string_view path) override;
  bool Rename(std::string_view from, std::string_view to) override;
  std::string ResolvedPath(std::string_view path) override;
  bool MakeDirectories(std::string_view path, bool private_to_user) override;
  LockAttempt LockFile(std::string_view path, std::optional<int> wait_ms) override;
  std::unique_ptr<RawFile> CreateUniqueFile(std::string_view prefix, std::string* path) override;
  size_t RemoveUniqueFiles(std::string_view prefix) override;
  std::vector<DirEntry> ListDirectory(std::string_view dir) override;
  std::optional<std::vector<DirEntry>> ListDirectoryWithoutAccess(std::string_view dir) override;
  std::string CurrentDirectory() override;
  bool ChangeDirectory(std::string_view dir) override;
  void ClearArchive(std::string_view path) override;
  bool HasArchive(std::string_view path) override;
  void SetArchive(std::string_view path) override;
  const std::vector<std::string>& Environment() override;
  std::string ProgramPath() override;
  DateTime LocalNow() override;
  int LocalOffsetMinutes(const DateTime& local) override;
  void WriteError(std::string_view text) override;
  void WriteOutput(std::string_view text) override;
  bool ErrorIsTerminal() override;
  int ReadInputByte() override;
  std::string TextToLocale(std::string_view sjis) override { return codec_.ToLocale(sjis); }
  ConvertedText TextFromLocale(std::string_view text) override {
    return codec_.TextFromLocale(text);
  }
  void AppendOnStop(std::string_view path, std::string_view bytes, uint64_t size) override;
  ChildResult RunCommand(std::string_view interpreter, std::string_view command) override;
  TerminalOpening OpenTerminal(int min_columns, int min_rows) override;

  const LocaleCodec& codec() const { return codec_; }

 private:
  std::string Native(std::string_view path) const;
  // for_scan: the listing of ListDirectoryWithoutAccess, else that of
  // ListDirectory.
  std::optional<std::vector<DirEntry>> List(std::string_view dir, bool for_scan);
  LocaleCodec codec_;
  LocalOffsets offsets_;
  // Identity (mtime ns, size, inode) recorded when the archive bit was cleared.
  std::map<std::string, std::tuple<int64_t, uint64_t, uint64_t>, std::less<>> cleared_;
  // The environment in Shift-JIS, converted on first use.
  std::optional<std::vector<std::string>> environment_;
};

}  // namespace tavi::platform

#endif  // TAVI_PLATFORM_POSIX_ENV_H_
