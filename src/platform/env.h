// The operating-system services the program uses, behind one small interface.
// Every path and text handed to an Env is Shift-JIS; the real Env converts at
// the boundary. MemoryEnv is the in-memory double the tests use.
#ifndef TAVI_PLATFORM_ENV_H_
#define TAVI_PLATFORM_ENV_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/converted_text.h"
#include "platform/packed_time.h"
#include "platform/terminal.h"

namespace tavi::platform {

// A file opened on raw bytes. Offsets are true byte offsets.
class RawFile {
 public:
  virtual ~RawFile() = default;
  // Reads up to n bytes; fewer only at the end of the file or on an error
  // (0 there).
  virtual size_t Read(void* buffer, size_t n) = 0;
  // Writes n bytes; returns how many were written (fewer on an error).
  virtual size_t Write(const void* data, size_t n) = 0;
  virtual bool Seek(uint64_t offset) = 0;
  virtual uint64_t Tell() const = 0;
  virtual uint64_t Size() const = 0;
  virtual bool Truncate(uint64_t size) = 0;
  // Makes what was written durable (before a rename replaces an old file).
  virtual bool Sync() = 0;
  // Gives the file these permission bits (the low 12 bits of a mode), as
  // the file it is written to replace had them; false when it cannot.
  virtual bool SetPermissions(uint32_t permissions) {
    static_cast<void>(permissions);
    return false;
  }
  // The whole file, when it is held in memory for longer than this object
  // lives (a file read once for many readers): it is read there in place.
  // Null otherwise.
  virtual std::string_view Held() const { return {}; }
};

enum class OpenMode {
  kRead,       // existing file, read only
  kWrite,      // created or truncated, write only
  kAppend,     // created if missing, every write at the end
  kReadWrite,  // existing file, read and write
  kCreateNew,  // a new file, write only; fails when anything, a link
               // included, is at the name, and never follows one
};

// An advisory lock on a file, held for as long as the object lives (and
// given back by the system when the process ends, however it ends).
class FileLock {
 public:
  virtual ~FileLock() = default;
};

struct LockAttempt {
  std::unique_ptr<FileLock> lock;  // null when the lock was not taken
  bool busy = false;               // someone else held it for the whole wait
};

struct FileInfo {
  uint64_t size = 0;
  uint32_t stamp = 0;  // packed date-time of the modification time
  bool is_directory = false;
  bool read_only = false;
  // Identity of the content, for the emulated archive bit.
  int64_t mtime_ns = 0;
  uint64_t inode = 0;
  uint64_t device = 0;
  uint32_t permissions = 0;  // the low 12 bits of the mode (0644 for a usual file)
};

struct DirEntry {
  std::string name;  // Shift-JIS, as found on disk (see LocaleCodec::NameFromLocale)
  FileInfo info;
  // Listed, but what it is could not be learnt (a dangling link, a directory
  // that may be read but not searched): info is empty. Only the scan's
  // listing gives such entries.
  bool unreadable = false;
};

struct ChildResult {
  bool started = false;
  // The exit status; a child ended by a signal gives 128 plus its number,
  // as the shell reports one.
  int status = 0;
};

class Env {
 public:
  virtual ~Env() = default;

  virtual std::unique_ptr<RawFile> Open(std::string_view path, OpenMode mode) = 0;
  virtual std::optional<FileInfo> Stat(std::string_view path) = 0;
  // Whether the path names a directory: Stat without the parts that cost
  // more (the access test, the local-time stamp).
  virtual bool IsDirectory(std::string_view path) {
    auto info = Stat(path);
    return info && info->is_directory;
  }
  virtual bool Remove(std::string_view path) = 0;
  // Replaces `to` atomically when it exists.
  virtual bool Rename(std::string_view from, std::string_view to) = 0;
  // The path with every symbolic link in it followed (the file a link at
  // the path names, which a replacement by rename must go to so that the
  // link stays); the path as given when it names no file or nothing in it
  // is a link.
  virtual std::string ResolvedPath(std::string_view path) { return std::string(path); }
  // Creates the directory and the missing ones above it (readable by the
  // user alone, where `private_to_user`); true when it is a directory now.
  virtual bool MakeDirectories(std::string_view path, bool private_to_user) = 0;

  // Takes the exclusive advisory lock of the file at `path` (flock), creating
  // the file when it is missing. The file is never truncated or written; a
  // symbolic link or anything but a regular file at the path is refused, not
  // followed. Waits for another holder at most `wait_ms` milliseconds, or as
  // long as it takes without a limit. Neither lock nor busy: the file could
  // not be opened or locked. A holder may remove the file before it lets go:
  // the lock taken is always that of the file at the path.
  virtual LockAttempt LockFile(std::string_view path, std::optional<int> wait_ms) = 0;
  // Creates a new file for writing named `prefix` followed by six letters and
  // digits chosen to make the name new: exclusively and never through a
  // symbolic link, so whatever stands at a name already is left alone and
  // another name is tried. Null when none can be created; `*path` is the name
  // created, or the last one tried.
  virtual std::unique_ptr<RawFile> CreateUniqueFile(std::string_view prefix, std::string* path) = 0;
  // Removes what CreateUniqueFile left with this prefix: regular files named
  // `prefix` and six letters and digits. Links (never followed), directories
  // and other names stay. Returns how many were removed.
  virtual size_t RemoveUniqueFiles(std::string_view prefix) = 0;

  // Entries of a directory ("" is the current one), sorted by name, without
  // "." and "..". An unreadable directory gives no entries.
  virtual std::vector<DirEntry> ListDirectory(std::string_view dir) = 0;
  // The same for the log scan, which must not take a directory it cannot
  // read for an empty one: nullopt when the directory cannot be opened or
  // read to its end, and entries that cannot be examined are given with
  // `unreadable` set. read_only is left false: finding it costs a system call
  // per entry, which the scan, never looking at it, need not pay.
  virtual std::optional<std::vector<DirEntry>> ListDirectoryWithoutAccess(std::string_view dir) = 0;
  virtual std::string CurrentDirectory() = 0;
  virtual bool ChangeDirectory(std::string_view dir) = 0;

  // The archive bit: cleared by recording the file's identity; set again as
  // soon as the file is written, replaced or created anew.
  virtual void ClearArchive(std::string_view path) = 0;
  virtual bool HasArchive(std::string_view path) = 0;
  // Sets the bit again (the file counts as written since it was cleared).
  virtual void SetArchive(std::string_view path) = 0;

  // The process environment as NAME=VALUE entries in the order the system
  // gives them. The program never changes its own environment, so the list
  // is taken once and lasts as long as the Env.
  virtual const std::vector<std::string>& Environment() = 0;
  // The real path of the running executable.
  virtual std::string ProgramPath() = 0;
  // The local date and time now, to the second (the time a quotation or a
  // signature is written).
  virtual DateTime LocalNow() = 0;
  // How far local time was ahead of UTC, in minutes, at that local date and
  // time (summer time included): what a mail's Date field carries.
  virtual int LocalOffsetMinutes(const DateTime& local) = 0;

  // Writes bytes to the standard error stream, converted to the locale.
  virtual void WriteError(std::string_view text) = 0;
  // The same for the standard output stream (--help, --version, --scan).
  virtual void WriteOutput(std::string_view text) = 0;
  // Whether the standard error stream is a terminal (where a progress line
  // may be redrawn in place).
  virtual bool ErrorIsTerminal() = 0;
  // Reads one byte from standard input (the heap-error prompt); -1 at the end.
  virtual int ReadInputByte() = 0;

  // The text of a file the user edits in an outside program, to and from
  // the locale's character set (the program's own files stay Shift-JIS).
  // Characters with no form in the target become '?'; on the way back the
  // first of them is reported. Without a conversion (a Shift-JIS locale, the
  // in-memory double) the bytes stay as they are.
  virtual std::string TextToLocale(std::string_view sjis) { return std::string(sjis); }
  virtual ConvertedText TextFromLocale(std::string_view text) {
    return ConvertedText{std::string(text), std::nullopt};
  }

  // Should a signal end the program (SIGTERM, SIGHUP) before the next call,
  // `bytes` are appended to the file at `path`, provided it still has
  // `size` bytes then (see platform/append_on_stop.h); empty bytes cancel.
  // The pad's open record is closed so.
  virtual void AppendOnStop(std::string_view path, std::string_view bytes, uint64_t size) {
    static_cast<void>(path);
    static_cast<void>(bytes);
    static_cast<void>(size);
  }

  // Runs `command` through the command interpreter and waits for it.
  virtual ChildResult RunCommand(std::string_view interpreter, std::string_view command) = 0;

  // Opens the controlling terminal for the screen. Smaller than min_columns
  // x min_rows, it shows the size needed until it is resized large enough,
  // or gives kTooSmall when the user presses ESC instead.
  virtual TerminalOpening OpenTerminal(int min_columns, int min_rows) = 0;
};

}  // namespace tavi::platform

#endif  // TAVI_PLATFORM_ENV_H_
