#include "platform/posix_env.h"

#include "platform/append_on_stop.h"
#include "platform/printable_text.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

#include "platform/packed_time.h"
#include "platform/tty_terminal.h"
#include "platform/unique_names.h"

extern char** environ;

namespace tavi::platform {
namespace {

class PosixFile : public RawFile {
 public:
  PosixFile(int fd, bool regular) : fd_(fd), regular_(regular) {}
  ~PosixFile() override { close(fd_); }

  size_t Read(void* buffer, size_t n) override {
    size_t done = 0;
    while (done < n) {
      ssize_t r = read(fd_, static_cast<char*>(buffer) + done, n - done);
      // A signal that arrives before any data is moved is no error: the same request is made
      // again.
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) break;
      done += static_cast<size_t>(r);
      // A regular file comes short only at its end: asking again would just
      // be told so (a pipe or device may deliver the rest later).
      if (regular_ && done < n) break;
    }
    return done;
  }

  size_t Write(const void* data, size_t n) override {
    size_t done = 0;
    while (done < n) {
      ssize_t r = write(fd_, static_cast<const char*>(data) + done, n - done);
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) break;
      done += static_cast<size_t>(r);
    }
    return done;
  }

  bool Seek(uint64_t offset) override {
    return lseek(fd_, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
  }
  uint64_t Tell() const override {
    off_t at = lseek(fd_, 0, SEEK_CUR);
    return at < 0 ? 0 : static_cast<uint64_t>(at);
  }
  uint64_t Size() const override {
    struct stat st;
    return fstat(fd_, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
  }
  bool Truncate(uint64_t size) override {
    return ftruncate(fd_, static_cast<off_t>(size)) == 0;
  }
  bool Sync() override { return fsync(fd_) == 0; }
  bool SetPermissions(uint32_t permissions) override {
    return fchmod(fd_, static_cast<mode_t>(permissions & 07777)) == 0;
  }

 private:
  int fd_;
  // Whether a short read is proof of the end of the file.
  bool regular_;
};

// Closing the descriptor gives the lock back.
class PosixFileLock : public FileLock {
 public:
  explicit PosixFileLock(int fd) : fd_(fd) {}
  ~PosixFileLock() override { close(fd_); }

 private:
  int fd_;
};

// The lock file is opened without following a link, and without blocking on
// a FIFO planted in its place; only a regular file is taken. flock needs no
// write access, so a lock file another user created is opened for reading.
int OpenLockFile(const std::string& native) {
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  int fd = open(native.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
  // The second try leaves out O_CREAT: after EACCES it can only take a lock file that is already
  // there.
  if (fd < 0 && errno == EACCES) fd = open(native.c_str(), O_RDONLY | kFlags);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  return fd;
}

// The monotonic clock does not jump when the system time is set, so a deadline computed from it
// holds.
int64_t MonotonicMilliseconds() {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

FileInfo InfoFromStat(const struct stat& st, bool writable) {
  FileInfo info;
  info.size = static_cast<uint64_t>(st.st_size);
  info.stamp = PackLocalTime(st.st_mtim.tv_sec);
  info.is_directory = S_ISDIR(st.st_mode);
  info.read_only = !writable;
  info.mtime_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  info.inode = static_cast<uint64_t>(st.st_ino);
  info.device = static_cast<uint64_t>(st.st_dev);
  info.permissions = static_cast<uint32_t>(st.st_mode & 07777);
  return info;
}

}  // namespace

PosixEnv::PosixEnv() : codec_(LocaleCodec::ForCurrentLocale()) {}

std::string PosixEnv::Native(std::string_view path) const {
  return codec_.NameToLocale(path);
}

std::unique_ptr<RawFile> PosixEnv::Open(std::string_view path, OpenMode mode) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case OpenMode::kRead: flags |= O_RDONLY; break;
    case OpenMode::kWrite: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case OpenMode::kAppend: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
    case OpenMode::kReadWrite: flags |= O_RDWR; break;
    case OpenMode::kCreateNew: flags |= O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW; break;
  }
  std::string native = Native(path);
  int fd = open(native.c_str(), flags, 0666);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    return nullptr;
  }
  return std::make_unique<PosixFile>(fd, S_ISREG(st.st_mode));
}

// Links are followed, so the information is that of the target, and a link that leads nowhere
// gives nullopt.
std::optional<FileInfo> PosixEnv::Stat(std::string_view path) {
  std::string native = Native(path);
  struct stat st;
  if (stat(native.c_str(), &st) != 0) return std::nullopt;
  return InfoFromStat(st, access(native.c_str(), W_OK) == 0);
}

bool PosixEnv::IsDirectory(std::string_view path) {
  struct stat st;
  return stat(Native(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PosixEnv::Remove(std::string_view path) { return unlink(Native(path).c_str()) == 0; }

// An existing file at the new name is replaced in one step; a move to another file system fails.
bool PosixEnv::Rename(std::string_view from, std::string_view to) {
  return rename(Native(from).c_str(), Native(to).c_str()) == 0;
}

std::string PosixEnv::ResolvedPath(std::string_view path) {
  char* real = realpath(Native(path).c_str(), nullptr);
  if (real == nullptr) return std::string(path);
  std::string resolved = codec_.NameFromLocale(real);
  free(real);
  return resolved;
}

bool PosixEnv::MakeDirectories(std::string_view path, bool private_to_user) {
  std::string native = Native(path);
  mode_t mode = private_to_user ? 0700 : 0777;
  // Each missing directory from the top down; one that exists is passed.
  for (size_t slash = native.find('/', 1);; slash = native.find('/', slash + 1)) {
    std::string part = native.substr(0, slash);
    struct stat st{};
    if (!part.empty() && stat(part.c_str(), &st) != 0 && mkdir(part.c_str(), mode) != 0 &&
        errno != EEXIST) {
      return false;
    }
    if (slash == std::string::npos) break;
  }
  struct stat st{};
  return stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

LockAttempt PosixEnv::LockFile(std::string_view path, std::optional<int> wait_ms) {
  const std::string native = Native(path);
  const int64_t deadline = wait_ms ? MonotonicMilliseconds() + *wait_ms : 0;
  for (;;) {
    int fd = OpenLockFile(native);
    if (fd < 0) return {};
    int r;
    if (!wait_ms) {
      while ((r = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
      }
    } else {
      // flock has no time limit of its own: it is asked again every 2 ms.
      while ((r = flock(fd, LOCK_EX | LOCK_NB)) != 0 && (errno == EWOULDBLOCK || errno == EINTR)) {
        if (MonotonicMilliseconds() >= deadline) {
          close(fd);
          return {nullptr, true};
        }
        struct timespec pause = {0, 2000000};
        nanosleep(&pause, nullptr);
      }
    }
    if (r != 0) {
      close(fd);
      return {};
    }
    // The holder before may have removed the file as it let go (the export
    // leaves no lock file behind): a lock on a file no longer at the path
    // keeps nobody out, so the file at the path is locked instead.
    struct stat held, named;
    if (fstat(fd, &held) == 0 && lstat(native.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      return {std::make_unique<PosixFileLock>(fd), false};
    }
    close(fd);
  }
}

// The last name tried is left in *path even when nullptr is returned, so only a non-null result
// makes it meaningful.
std::unique_ptr<RawFile> PosixEnv::CreateUniqueFile(std::string_view prefix, std::string* path) {
  std::random_device random;
  std::uniform_int_distribution<size_t> pick(0, kUniqueNameChars.size() - 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name(prefix);
    for (size_t i = 0; i < kUniqueSuffixLength; ++i) name.push_back(kUniqueNameChars[pick(random)]);
    *path = name;
    // O_EXCL fails on any name that exists, a link (even a dangling one)
    // included; O_NOFOLLOW says the same once more.
    int fd = open(Native(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // O_CREAT with O_EXCL has just made this file, so it is known to be regular without asking
    // fstat.
    if (fd >= 0) return std::make_unique<PosixFile>(fd, true);
    // Only a name already taken earns another random one; a missing directory or a full disk would
    // fail the same way each time.
    if (errno != EEXIST) break;
  }
  return nullptr;
}

// The prefix is split after conversion, at the last slash of the native bytes: "/tmp/ab" is
// searched as directory "/tmp/" and base "ab", and "ab" alone in ".". Entries that cannot be
// removed are passed over and not counted.
size_t PosixEnv::RemoveUniqueFiles(std::string_view prefix) {
  std::string native = Native(prefix);
  size_t slash = native.rfind('/');
  std::string dir = slash == std::string::npos ? std::string(".") : native.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? native : native.substr(slash + 1);
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return 0;
  size_t removed = 0;
  int dir_fd = dirfd(d);
  while (struct dirent* e = readdir(d)) {
    if (!IsUniqueName(e->d_name, base)) continue;
    // The entry itself is looked at, never what it points to; should it turn
    // into a link before the unlink, the unlink removes only the link.
    struct stat st;
    if (fstatat(dir_fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (unlinkat(dir_fd, e->d_name, 0) == 0) ++removed;
  }
  closedir(d);
  return removed;
}

// A directory that cannot be opened looks the same as an empty one here;
// ListDirectoryWithoutAccess keeps the two apart.
std::vector<DirEntry> PosixEnv::ListDirectory(std::string_view dir) {
  return List(dir, false).value_or(std::vector<DirEntry>{});
}

std::optional<std::vector<DirEntry>> PosixEnv::ListDirectoryWithoutAccess(std::string_view dir) {
  return List(dir, true);
}

// Serves both listings. A scan reports entries whose information cannot be had, skips the
// permission check and fails if reading breaks off; the plain listing leaves such entries out,
// checks write access and returns what it has read.
std::optional<std::vector<DirEntry>> PosixEnv::List(std::string_view dir, bool for_scan) {
  std::vector<DirEntry> entries;
  std::string native = dir.empty() ? std::string(".") : Native(dir);
  DIR* d = opendir(native.c_str());
  if (d == nullptr) return std::nullopt;
  // Entries are looked up relative to the open directory: the path is not
  // walked again for each one.
  int dir_fd = dirfd(d);
  bool failed = false;
  for (;;) {
    // readdir returns null both at the end and on an error, and only errno tells them apart. It is
    // cleared on each round because the lookups below may have set it.
    errno = 0;
    struct dirent* e = readdir(d);
    if (e == nullptr) {
      failed = errno != 0;
      break;
    }
    const char* name = e->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    struct stat st;
    if (fstatat(dir_fd, name, &st, 0) != 0) {
      // Removed since it was listed: as if it had never been there. A link
      // that leads nowhere, or a name that may not be looked at, is there.
      bool gone = errno == ENOENT && fstatat(dir_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0;
      if (for_scan && !gone) entries.push_back(DirEntry{codec_.NameFromLocale(name), {}, true});
      continue;
    }
    // A scan takes each entry as writable without asking, so its read_only is false and says
    // nothing about permission.
    bool writable = for_scan || faccessat(dir_fd, name, W_OK, 0) == 0;
    entries.push_back(DirEntry{codec_.NameFromLocale(name), InfoFromStat(st, writable)});
  }
  closedir(d);
  // The scan must not take part of a directory for all of it.
  if (failed && for_scan) return std::nullopt;
  // readdir promises no order; sorting by the bytes of the converted name makes the result
  // repeatable.
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return entries;
}

std::string PosixEnv::CurrentDirectory() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr) return "/";
  return codec_.NameFromLocale(buffer);
}

bool PosixEnv::ChangeDirectory(std::string_view dir) { return chdir(Native(dir).c_str()) == 0; }

// The archive mark is not stored on disk. Clearing it records the file's modification time, size
// and inode, and HasArchive reports the mark as set again once one of them differs, as after a
// write or a replacement. A path with no record counts as marked.
void PosixEnv::ClearArchive(std::string_view path) {
  auto info = Stat(path);
  if (!info) return;
  cleared_[std::string(path)] = {info->mtime_ns, info->size, info->inode};
}

bool PosixEnv::HasArchive(std::string_view path) {
  auto info = Stat(path);
  if (!info) return false;
  auto it = cleared_.find(path);
  if (it == cleared_.end()) return true;
  return it->second != std::tuple<int64_t, uint64_t, uint64_t>{info->mtime_ns, info->size,
                                                                info->inode};
}

void PosixEnv::SetArchive(std::string_view path) {
  auto it = cleared_.find(path);
  if (it != cleared_.end()) cleared_.erase(it);
}

// The environment is converted at the first call and kept, so later changes to environ are not
// seen through it. Bytes that do not convert are dropped.
const std::vector<std::string>& PosixEnv::Environment() {
  if (!environment_) {
    environment_.emplace();
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
      environment_->push_back(codec_.FromLocale(*e));
    }
  }
  return *environment_;
}

DateTime PosixEnv::LocalNow() { return LocalDateTime(std::time(nullptr)); }

int PosixEnv::LocalOffsetMinutes(const DateTime& local) { return offsets_.MinutesAt(local); }

std::string PosixEnv::ProgramPath() {
  char buffer[PATH_MAX];
  // readlink writes no terminating zero, so the string is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "tavi";
  return codec_.NameFromLocale(std::string(buffer, static_cast<size_t>(n)));
}

namespace {

// Writes straight to the descriptor, past any stdio buffer. An error ends the output quietly, as
// there is no result to report it with.
void WriteAll(int fd, const std::string& out) {
  size_t done = 0;
  while (done < out.size()) {
    ssize_t r = write(fd, out.data() + done, out.size() - done);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    done += static_cast<size_t>(r);
  }
}

// The streams may be a terminal, and what is written there may carry names
// from disk or from logs: no control byte but the layout's TAB, LF and CR
// reaches it (an escape sequence could retitle or reprogram the terminal),
// whatever a caller forgot. An ASCII control byte is never part of a
// character of the locale's set.
std::string WithoutTerminalControls(std::string_view text) { return PrintableText(text, "\t\n\r"); }

}  // namespace

void PosixEnv::WriteError(std::string_view text) {
  WriteAll(STDERR_FILENO, WithoutTerminalControls(codec_.ToLocale(text)));
}

void PosixEnv::WriteOutput(std::string_view text) {
  WriteAll(STDOUT_FILENO, WithoutTerminalControls(codec_.ToLocale(text)));
}

bool PosixEnv::ErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

// Reads a single byte without buffering, so whatever follows stays in the descriptor for its next
// reader. End of input and errors both give -1, which no byte value can equal.
int PosixEnv::ReadInputByte() {
  unsigned char c;
  ssize_t r;
  do {
    r = read(STDIN_FILENO, &c, 1);
  } while (r < 0 && errno == EINTR);
  return r == 1 ? c : -1;
}

void PosixEnv::AppendOnStop(std::string_view path, std::string_view bytes, uint64_t size) {
  if (bytes.empty()) {
    CancelAppendOnStop();
  } else {
    RequestAppendOnStop(Native(path), bytes, size);
  }
}

ChildResult PosixEnv::RunCommand(std::string_view interpreter, std::string_view command) {
  std::string shell = interpreter.empty() ? std::string("/bin/sh") : Native(interpreter);
  std::string text = Native(command);
  pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) {
    signal(SIGINT, SIG_DFL);
    signal(SIGQUIT, SIG_DFL);
    execl(shell.c_str(), shell.c_str(), "-c", text.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return ChildResult{true, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
}

TerminalOpening PosixEnv::OpenTerminal(int min_columns, int min_rows) {
  return OpenTtyTerminal(min_columns, min_rows);
}

}  // namespace tavi::platform
