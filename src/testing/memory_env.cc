/*
 * Keeps a whole file system in maps keyed by absolute path, so that tests can run file code and
 * stage failures without a disk. The path methods first pass names through Absolute, then look
 * them up among the files and directories. Open handles share a file's node with the map, so a
 * write through one shows at once in Stat, in FileContent and in other handles on that node.
 * Before content changes, Changing keeps the last synced text and gives a new version; Synced
 * drops the kept text, and LoseUnsyncedWrites puts it back. Handles and locks hold a plain pointer
 * to the environment, which must outlive them.
 */
#include "testing/memory_env.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/unique_names.h"

namespace tavi::platform {

class MemoryFile : public RawFile {
 public:
  MemoryFile(MemoryEnv* env, std::shared_ptr<MemoryEnv::Node> node, bool append)
      : env_(env), node_(std::move(node)), append_(append) {}

  size_t Read(void* buffer, size_t n) override {
    const std::string& c = node_->content;
    // Seek accepts offsets past the end, so this test also keeps the unsigned subtraction below
    // from wrapping.
    if (position_ >= c.size()) return 0;
    size_t k = std::min(n, static_cast<size_t>(c.size() - position_));
    std::copy_n(c.data() + position_, k, static_cast<char*>(buffer));
    position_ += k;
    return k;
  }

  // A full disk shows as a short count: only the bytes the budget still allows are stored and
  // counted.
  size_t Write(const void* data, size_t n) override {
    size_t allowed = n;
    env_->ConsumeWriteBudget(n, &allowed);
    // Must come before the content is touched, since it copies the old text for a later power
    // loss.
    env_->Changing(*node_);
    std::string& c = node_->content;
    if (append_) position_ = c.size();
    // Writing after a seek past the end fills the gap with zeros: with 3 bytes held and the
    // position at 5, the content first grows to 5.
    if (position_ > c.size()) c.resize(position_, '\0');
    // Overwrites what lies under the position and extends the rest: 5 bytes written at 8 in a file
    // of 10 replace 2 bytes and leave 13.
    c.replace(position_, std::min<size_t>(allowed, c.size() - position_),
              static_cast<const char*>(data), allowed);
    position_ += allowed;
    return allowed;
  }

  bool Seek(uint64_t offset) override {
    position_ = offset;
    return true;
  }
  uint64_t Tell() const override { return position_; }
  uint64_t Size() const override { return node_->content.size(); }
  bool Truncate(uint64_t size) override {
    env_->Changing(*node_);
    node_->content.resize(size);
    return true;
  }
  bool Sync() override { return env_->Synced(*node_); }
  bool SetPermissions(uint32_t permissions) override {
    node_->permissions = permissions & 07777;
    return true;
  }

 private:
  MemoryEnv* env_;
  std::shared_ptr<MemoryEnv::Node> node_;
  bool append_;
  uint64_t position_ = 0;
};

// Ownership of one entry in the lock table: destroying the object frees the path for the next
// LockFile.
class MemoryLock : public FileLock {
 public:
  MemoryLock(MemoryEnv* env, std::string path) : env_(env), path_(std::move(path)) {}
  ~MemoryLock() override { env_->locks_.erase(path_); }

 private:
  MemoryEnv* env_;
  std::string path_;
};

MemoryEnv::MemoryEnv() { directories_.insert("/"); }

// Gives the one spelling used as key in the maps: no trailing slash, no empty parts, and "/" for
// the root. With "/a" as current directory, "b/../c" becomes "/a/b/../c" and then "/a/c".
std::string MemoryEnv::Absolute(std::string_view path) const {
  std::string p(path);
  if (p.empty() || p[0] != '/') p = cwd_ + (cwd_.back() == '/' ? "" : "/") + p;
  // Fold "x/../" and "./" so that relative names meet their absolute twins.
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= p.size()) {
    size_t j = p.find('/', i);
    if (j == std::string::npos) j = p.size();
    std::string part = p.substr(i, j - i);
    if (part == "..") {
      // At the root ".." has nothing to remove and is dropped.
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out;
  for (const auto& part : parts) out += "/" + part;
  return out.empty() ? "/" : out;
}

// Without a budget everything is allowed. With 10 bytes left, a write of 8 passes and leaves 2;
// the next write of 8 gets 2 and the result is false.
bool MemoryEnv::ConsumeWriteBudget(size_t n, size_t* allowed) {
  *allowed = n;
  if (!write_budget_) return true;
  *allowed = static_cast<size_t>(std::min<uint64_t>(n, *write_budget_));
  *write_budget_ -= *allowed;
  return *allowed == n;
}

// Puts a new node under the path even if a file is there already; handles on the old node keep the
// old content. The new content counts as synced, because no earlier text is kept for it.
void MemoryEnv::AddFile(std::string_view path, std::string_view content, uint32_t stamp) {
  auto node = std::make_shared<Node>();
  node->content = std::string(content);
  node->stamp = stamp;
  node->inode = next_inode_++;
  node->version = NextVersion();
  std::string abs = Absolute(path);
  files_[abs] = node;
  // Adds every parent directory: "/a/b/c" gives "/a/b" and "/a". The root is there from the
  // constructor.
  for (size_t slash = abs.rfind('/'); slash != std::string::npos && slash > 0;
       slash = abs.rfind('/', slash - 1)) {
    directories_.insert(abs.substr(0, slash));
  }
}

void MemoryEnv::AddDirectory(std::string_view path) {
  std::string abs = Absolute(path);
  for (size_t slash = abs.size(); slash != std::string::npos && slash > 0;
       slash = abs.rfind('/', slash - 1)) {
    directories_.insert(abs.substr(0, slash));
  }
}

bool MemoryEnv::MakeDirectories(std::string_view path, bool) {
  // Checks the whole path before adding anything, so a failure leaves no directories behind. An
  // existing directory is a success.
  std::string abs = Absolute(path);
  // A file on the way is not a directory to go through.
  for (size_t slash = 0; slash != std::string::npos; slash = abs.find('/', slash + 1)) {
    if (slash > 0 && files_.count(abs.substr(0, slash)) != 0) return false;
  }
  if (files_.count(abs) != 0) return false;
  AddDirectory(abs);
  return true;
}

void MemoryEnv::SetPermissions(std::string_view path, uint32_t permissions) {
  auto it = files_.find(Absolute(path));
  if (it != files_.end()) it->second->permissions = permissions;
}

void MemoryEnv::SetReadOnly(std::string_view path, bool read_only) {
  auto it = files_.find(Absolute(path));
  if (it != files_.end()) it->second->read_only = read_only;
}

std::optional<std::string> MemoryEnv::FileContent(std::string_view path) const {
  auto it = files_.find(Absolute(path));
  if (it == files_.end()) return std::nullopt;
  return it->second->content;
}

void MemoryEnv::Stop() {
  // Takes the request out first, so that a second Stop does nothing.
  StopAppend request = std::exchange(stop_append_, StopAppend{});
  if (request.bytes.empty()) return;
  auto it = files_.find(Absolute(request.path));
  // A file that is gone or has another size than the request names is left alone.
  if (it == files_.end() || it->second->content.size() != request.size) return;
  Changing(*it->second);
  it->second->content += request.bytes;
  Synced(*it->second);
}

int MemoryEnv::OpenCount(std::string_view path) const {
  auto it = open_counts_.find(Absolute(path));
  return it == open_counts_.end() ? 0 : it->second;
}

std::unique_ptr<RawFile> MemoryEnv::Open(std::string_view path, OpenMode mode) {
  std::string abs = Absolute(path);
  // Both failures come before the file is looked up or created, so a refused open in a creating
  // mode leaves no empty file behind.
  if (directories_.count(abs) != 0 || failed_opens_.count(abs) != 0) return nullptr;
  auto it = files_.find(abs);
  if (mode == OpenMode::kRead || mode == OpenMode::kReadWrite) {
    if (it == files_.end()) return nullptr;
    if (mode == OpenMode::kReadWrite && it->second->read_only) return nullptr;
    return Opened(abs, std::make_unique<MemoryFile>(this, it->second, false));
  }
  if (!ParentExists(abs)) return nullptr;
  if (it != files_.end() && (it->second->read_only || mode == OpenMode::kCreateNew)) return nullptr;
  if (it == files_.end()) {
    AddFile(abs, "");
    it = files_.find(abs);
  } else if (mode == OpenMode::kWrite) {
    // Truncation is a change like a write: until the next sync, a power loss brings the old
    // content back.
    Changing(*it->second);
    it->second->content.clear();
  }
  return Opened(abs, std::make_unique<MemoryFile>(this, it->second, mode == OpenMode::kAppend));
}

std::unique_ptr<RawFile> MemoryEnv::Opened(const std::string& abs, std::unique_ptr<RawFile> file) {
  ++open_counts_[abs];
  if (on_open_) on_open_(abs);
  return file;
}

bool MemoryEnv::ParentExists(const std::string& absolute) const {
  // The larger of the slash's position and 1 makes "/" the parent of "/x", where the last slash is
  // at 0.
  return directories_.count(absolute.substr(0, std::max<size_t>(absolute.rfind('/'), 1))) != 0;
}

void MemoryEnv::HoldLock(std::string_view path, std::function<void()> release) {
  locks_[Absolute(path)] = LockHolder{true, std::move(release)};
}

bool MemoryEnv::IsLocked(std::string_view path) const { return locks_.count(Absolute(path)) != 0; }

void MemoryEnv::LoseUnsyncedWrites() {
  for (auto& [path, node] : files_) {
    if (!node->durable) continue;
    // Handles still open on the node see the restored content too; the new version makes the loss
    // visible as a changed file time.
    node->content = std::move(*node->durable);
    node->durable.reset();
    node->version = NextVersion();
  }
}

LockAttempt MemoryEnv::LockFile(std::string_view path, std::optional<int> wait_ms) {
  std::string abs = Absolute(path);
  if (directories_.count(abs) != 0) return {};
  if (files_.count(abs) == 0) {
    if (!ParentExists(abs)) return {};
    AddFile(abs, "");
  }
  // The other process may hand the lock on to yet another (HoldLock in its
  // release): wait for each in turn.
  for (auto it = locks_.find(abs); it != locks_.end(); it = locks_.find(abs)) {
    // A lock taken through LockFile is busy even without a time limit, since waiting for it here
    // would never end.
    if (wait_ms || !it->second.other) return {nullptr, true};
    // The holder's entry goes before its callback runs, so that the callback can call HoldLock on
    // the same path and the loop finds the new holder.
    std::function<void()> release = std::move(it->second.release);
    locks_.erase(it);
    if (release) release();
  }
  locks_[abs] = LockHolder{};
  return {std::make_unique<MemoryLock>(this, abs), false};
}

std::unique_ptr<RawFile> MemoryEnv::CreateUniqueFile(std::string_view prefix, std::string* path) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    // One counter serves all prefixes and also advances past taken names. The remainder keeps the
    // suffix at six digits, which fit the buffer.
    std::snprintf(suffix, sizeof suffix, "%06u", ++next_unique_ % 1000000);
    *path = std::string(prefix) + suffix;
    std::string abs = Absolute(*path);
    if (!ParentExists(abs)) return nullptr;
    if (files_.count(abs) != 0 || directories_.count(abs) != 0) continue;
    AddFile(abs, "");
    ++open_counts_[abs];
    return std::make_unique<MemoryFile>(this, files_[abs], false);
  }
  return nullptr;
}

size_t MemoryEnv::RemoveUniqueFiles(std::string_view prefix) {
  std::string abs = Absolute(prefix);
  size_t removed = 0;
  // The map is sorted, so names with this prefix lie together and the walk stops at the first one
  // without it. Names that IsUniqueName rejects stay.
  for (auto it = files_.lower_bound(abs); it != files_.end() && it->first.starts_with(abs);) {
    if (IsUniqueName(it->first, abs)) {
      it = files_.erase(it);
      ++removed;
    } else {
      ++it;
    }
  }
  return removed;
}

std::optional<FileInfo> MemoryEnv::Stat(std::string_view path) {
  std::string abs = Absolute(path);
  if (directories_.count(abs) != 0) {
    FileInfo info;
    info.is_directory = true;
    // One directory under two names is one identity, two directories two.
    info.inode = std::hash<std::string>{}(abs);
    return info;
  }
  auto it = files_.find(abs);
  if (it == files_.end()) return std::nullopt;
  FileInfo info;
  info.size = it->second->content.size();
  info.stamp = it->second->stamp;
  info.read_only = it->second->read_only;
  // The version stands in for the file time, so two writes in quick succession still differ. The
  // stamp stays as AddFile set it.
  info.mtime_ns = static_cast<int64_t>(it->second->version);
  info.inode = it->second->inode;
  info.permissions = it->second->permissions;
  return info;
}

bool MemoryEnv::Remove(std::string_view path) {
  std::string abs = Absolute(path);
  // Only files can be removed. A handle still open keeps the node alive and goes on working.
  return failed_removes_.count(abs) == 0 && files_.erase(abs) != 0;
}

bool MemoryEnv::Rename(std::string_view from, std::string_view to) {
  auto it = files_.find(Absolute(from));
  if (it == files_.end()) return false;
  auto node = it->second;
  // Recorded before the erase, which destroys the old name that the iterator refers to. The node
  // itself moves, so inode, version and unsynced state go along, and a file at the target is
  // replaced.
  durability_events_.push_back("rename " + it->first + " " + Absolute(to));
  files_.erase(it);
  files_[Absolute(to)] = node;
  return true;
}

bool MemoryEnv::Synced(Node& node) {
  if (fail_syncs_) return false;
  node.durable.reset();
  // A node does not know its name, so the map is searched for it. A file removed while open syncs
  // without an event.
  for (const auto& [path, file] : files_) {
    if (file.get() == &node) durability_events_.push_back("sync " + path);
  }
  return true;
}

// Picks the direct children by prefix: for "/a", "/a/b" is listed as "b" while "/a/b/c" is skipped
// because a slash remains.
std::vector<DirEntry> MemoryEnv::Entries(const std::string& abs, bool with_unreadable) {
  std::string prefix = abs == "/" ? "/" : abs + "/";
  std::vector<DirEntry> entries;
  auto add = [&](const std::string& path, bool unreadable) {
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return;
    std::string rest = path.substr(prefix.size());
    if (rest.find('/') != std::string::npos) return;
    if (unreadable) {
      if (with_unreadable) entries.push_back(DirEntry{rest, {}, true});
      return;
    }
    entries.push_back(DirEntry{rest, *Stat(path)});
  };
  for (const auto& [path, node] : files_) add(path, unreadable_entries_.count(path) != 0);
  for (const auto& path : directories_) add(path, false);
  for (const auto& path : unreadable_entries_) {
    // An unreadable path that is also a file was added by the first loop; skipping it avoids a
    // double entry.
    if (files_.count(path) == 0) add(path, true);
  }
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return entries;
}

std::vector<DirEntry> MemoryEnv::ListDirectory(std::string_view dir) {
  std::string abs = Absolute(dir);
  if (failed_listings_.count(abs) != 0) return {};
  return Entries(abs, false);
}

std::optional<std::vector<DirEntry>> MemoryEnv::ListDirectoryWithoutAccess(std::string_view dir) {
  std::string abs = Absolute(dir);
  // Nothing tells the caller that the listing failed or the directory does not exist, as opposed
  // to an empty list for an empty one.
  if (failed_listings_.count(abs) != 0 || directories_.count(abs) == 0) return std::nullopt;
  std::vector<DirEntry> entries = Entries(abs, true);
  for (DirEntry& e : entries) e.info.read_only = false;
  return entries;
}

bool MemoryEnv::ChangeDirectory(std::string_view dir) {
  std::string abs = Absolute(dir);
  if (directories_.count(abs) == 0) return false;
  cwd_ = abs;
  return true;
}

void MemoryEnv::ClearArchive(std::string_view path) {
  auto it = files_.find(Absolute(path));
  // Remembers the version at clearing instead of a flag. Cleared at version 5, the file has no
  // archive mark until a change gives it a higher version, so writes need not touch this table.
  if (it != files_.end()) cleared_[Absolute(path)] = it->second->version;
}

bool MemoryEnv::HasArchive(std::string_view path) {
  std::string abs = Absolute(path);
  auto it = files_.find(abs);
  if (it == files_.end()) return false;
  auto c = cleared_.find(abs);
  return c == cleared_.end() || c->second != it->second->version;
}

void MemoryEnv::SetArchive(std::string_view path) {
  auto it = cleared_.find(Absolute(path));
  if (it != cleared_.end()) cleared_.erase(it);
}

int MemoryEnv::ReadInputByte() {
  if (input_.empty()) return -1;
  // Going through unsigned char keeps bytes from 0x80 up positive, apart from the -1 that means
  // end of input.
  int c = static_cast<unsigned char>(input_[0]);
  input_.erase(0, 1);
  return c;
}

ChildResult MemoryEnv::RunCommand(std::string_view interpreter, std::string_view command) {
  (void)interpreter;
  commands_run_.emplace_back(command);
  // The command is logged before the callback runs; without a callback the child counts as having
  // ended with status 0.
  int status = child_ ? child_(command) : 0;
  return ChildResult{true, status};
}

TerminalOpening MemoryEnv::OpenTerminal(int, int) {
  TerminalOpening opening;
  if (!terminal_) return opening;
  opening.rows = terminal_->Rows();
  opening.columns = 80;
  opening.status = TerminalOpenStatus::kOk;
  // The terminal is handed over, so a later call finds none until SetTerminal gives another. The
  // rows are read above, while it is still held here.
  opening.terminal = std::move(terminal_);
  return opening;
}

}  // namespace tavi::platform
