// An Env held entirely in memory, for tests: files, directories, an
// environment, a program path, the error stream and a log of child commands.
// Paths are used as given; "/" separates directories.
#ifndef TAVI_TESTING_MEMORY_ENV_H_
#define TAVI_TESTING_MEMORY_ENV_H_

#include <functional>
#include <map>
#include <set>

#include "platform/env.h"

namespace tavi::platform {

class MemoryEnv : public Env {
 public:
  MemoryEnv();

  // Test set-up and inspection.
  void AddFile(std::string_view path, std::string_view content, uint32_t stamp = 0);
  void AddDirectory(std::string_view path);
  void SetReadOnly(std::string_view path, bool read_only);
  // A file's mode bits (a new file has 0644, as under the usual umask).
  void SetPermissions(std::string_view path, uint32_t permissions);
  std::optional<std::string> FileContent(std::string_view path) const;
  void SetEnvironment(std::vector<std::string> entries) { environment_ = std::move(entries); }
  void SetProgramPath(std::string path) { program_path_ = std::move(path); }
  // What LocalNow gives: 2001-03-05 09:05:07 until set.
  void SetNow(const DateTime& now) { now_ = now; }
  // What LocalOffsetMinutes gives for a local time: +540 (Japan) until set.
  void SetLocalOffset(std::function<int(const DateTime&)> offset) { offset_ = std::move(offset); }
  // Whether the error stream counts as a terminal: not until set.
  void SetErrorIsTerminal(bool terminal) { error_is_terminal_ = terminal; }
  const std::string& error_output() const { return error_output_; }
  const std::string& standard_output() const { return standard_output_; }
  const std::vector<std::string>& commands_run() const { return commands_run_; }
  // Called for every child command, to let a test act as the child.
  void OnCommand(std::function<int(std::string_view)> child) { child_ = std::move(child); }
  // After this many more bytes every write fails (a full disk).
  void FailWritesAfter(std::optional<uint64_t> bytes) { write_budget_ = bytes; }
  void SetInput(std::string input) { input_ = std::move(input); }
  // How many times a path was opened, to prove what a scan did not read.
  int OpenCount(std::string_view path) const;
  // The terminal the next OpenTerminal hands out; without one there is none.
  void SetTerminal(std::unique_ptr<Terminal> terminal) { terminal_ = std::move(terminal); }
  // Another process holds the lock of `path` until it lets go: a LockFile
  // with a time limit is told the lock is busy; one without runs `release`
  // (what the other process does before it lets go) and then takes it.
  void HoldLock(std::string_view path, std::function<void()> release = {});
  bool IsLocked(std::string_view path) const;
  // A power loss: every file written since its last sync goes back to what
  // it held then (a file created since, to empty). Names survive: creations,
  // renames and removals are kept, as a journaling file system keeps them.
  void LoseUnsyncedWrites();
  // What was made durable, in order: "sync PATH" for every sync of a file
  // (PATH its name then) and "rename FROM TO" for every rename, so that a
  // test sees a writer sync what it wrote before it renames it into place.
  const std::vector<std::string>& durability_events() const { return durability_events_; }
  // Every sync fails (a disk that reports an error), and is not recorded.
  void FailSyncs(bool fail) { fail_syncs_ = fail; }
  // Failures of a real file system: a directory that cannot be read (the
  // scan's listing fails, ListDirectory gives nothing), a file that is
  // listed but cannot be opened, and an entry that is listed but cannot be
  // examined (a dangling link: the scan's listing marks it unreadable, the
  // others do not see it).
  void FailListing(std::string_view dir) { failed_listings_.insert(Absolute(dir)); }
  void FailOpen(std::string_view path) { failed_opens_.insert(Absolute(path)); }
  void AddUnreadableEntry(std::string_view path) { unreadable_entries_.insert(Absolute(path)); }
  // A file that cannot be removed (its directory is not writable).
  void FailRemove(std::string_view path) { failed_removes_.insert(Absolute(path)); }
  // What AppendOnStop asked for last (empty bytes: nothing), and a signal
  // that ends the program: the request carried out as the real handler
  // does, onto a file of the size it names.
  struct StopAppend {
    std::string path, bytes;
    uint64_t size = 0;
  };
  const StopAppend& stop_append() const { return stop_append_; }
  void Stop();
  // Called with the path after every successful open: lets a test change a
  // file between its listing and its reading (a log still being written).
  void OnOpen(std::function<void(std::string_view)> hook) { on_open_ = std::move(hook); }

  std::unique_ptr<RawFile> Open(std::string_view path, OpenMode mode) override;
  std::optional<FileInfo> Stat(std::string_view path) override;
  bool Remove(std::string_view path) override;
  bool Rename(std::string_view from, std::string_view to) override;
  bool MakeDirectories(std::string_view path, bool private_to_user) override;
  // A lock of this Env's own has no other process to wait for: a second one
  // on the same path is busy, whatever the wait.
  LockAttempt LockFile(std::string_view path, std::optional<int> wait_ms) override;
  // The names are prefix + "000001", "000002", ... in turn, so that a test
  // can plant something at the next one.
  std::unique_ptr<RawFile> CreateUniqueFile(std::string_view prefix, std::string* path) override;
  size_t RemoveUniqueFiles(std::string_view prefix) override;
  std::vector<DirEntry> ListDirectory(std::string_view dir) override;
  std::optional<std::vector<DirEntry>> ListDirectoryWithoutAccess(std::string_view dir) override;
  std::string CurrentDirectory() override { return cwd_; }
  bool ChangeDirectory(std::string_view dir) override;
  void ClearArchive(std::string_view path) override;
  bool HasArchive(std::string_view path) override;
  void SetArchive(std::string_view path) override;
  const std::vector<std::string>& Environment() override { return environment_; }
  std::string ProgramPath() override { return program_path_; }
  DateTime LocalNow() override { return now_; }
  int LocalOffsetMinutes(const DateTime& local) override { return offset_ ? offset_(local) : 540; }
  void WriteError(std::string_view text) override { error_output_.append(text); }
  void WriteOutput(std::string_view text) override { standard_output_.append(text); }
  bool ErrorIsTerminal() override { return error_is_terminal_; }
  int ReadInputByte() override;
  ChildResult RunCommand(std::string_view interpreter, std::string_view command) override;
  TerminalOpening OpenTerminal(int min_columns, int min_rows) override;
  void AppendOnStop(std::string_view path, std::string_view bytes, uint64_t size) override {
    stop_append_ = {std::string(path), std::string(bytes), size};
  }

  struct Node {
    std::string content;
    uint32_t stamp = 0;
    bool read_only = false;
    uint32_t permissions = 0644;
    uint64_t version = 1;  // changes on every write: the archive bit's identity
    uint64_t inode = 0;
    // What the file held at its last sync, while it has been written since.
    std::optional<std::string> durable;
  };

 private:
  friend class MemoryFile;
  friend class MemoryLock;
  struct LockHolder {
    bool other = false;  // held by another process (HoldLock)
    std::function<void()> release;
  };
  uint64_t NextVersion() { return ++next_version_; }
  // Called before every change of a file's content.
  void Changing(Node& node) {
    if (!node.durable) node.durable = node.content;
    node.version = NextVersion();
  }
  // Makes the node durable and records the sync; false when syncs fail.
  bool Synced(Node& node);
  std::string Absolute(std::string_view path) const;
  bool ParentExists(const std::string& absolute) const;
  bool ConsumeWriteBudget(size_t n, size_t* allowed);
  std::unique_ptr<RawFile> Opened(const std::string& abs, std::unique_ptr<RawFile> file);
  // The entries of a directory that exists; unreadable ones only when asked.
  std::vector<DirEntry> Entries(const std::string& abs, bool with_unreadable);

  std::map<std::string, std::shared_ptr<Node>, std::less<>> files_;
  std::set<std::string, std::less<>> directories_;
  std::map<std::string, uint64_t, std::less<>> cleared_;
  std::map<std::string, int, std::less<>> open_counts_;
  std::map<std::string, LockHolder, std::less<>> locks_;
  std::set<std::string, std::less<>> failed_listings_;
  std::set<std::string, std::less<>> failed_opens_;
  std::set<std::string, std::less<>> failed_removes_;
  std::set<std::string, std::less<>> unreadable_entries_;
  std::function<void(std::string_view)> on_open_;
  StopAppend stop_append_;
  std::vector<std::string> environment_;
  std::string program_path_ = "/tavi/tavi";
  DateTime now_{2001, 3, 5, 9, 5, 7};
  std::function<int(const DateTime&)> offset_;
  bool error_is_terminal_ = false;
  std::string cwd_ = "/";
  std::string error_output_;
  std::string standard_output_;
  std::string input_;
  std::vector<std::string> commands_run_;
  std::vector<std::string> durability_events_;
  bool fail_syncs_ = false;
  std::function<int(std::string_view)> child_;
  std::optional<uint64_t> write_budget_;
  std::unique_ptr<Terminal> terminal_;
  uint64_t next_inode_ = 1;
  uint64_t next_version_ = 1;
  uint32_t next_unique_ = 0;
};

}  // namespace tavi::platform

#endif  // TAVI_TESTING_MEMORY_ENV_H_
