#include "platform/posix_env.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/unique_names.h"

namespace tavi::platform {
namespace {

// mkdtemp's template of a fresh directory in the system's temporary one.
std::string TemporaryTemplate() {
  return (std::filesystem::temp_directory_path() / "tavi_env_XXXXXX").string();
}

// The scan's listing leaves out only the read-only flag: names, order, sizes,
// stamps and directories are those of the full listing.
TEST(PosixEnvTest, ListingWithoutAccessMatchesTheFullListing) {
  std::string dir_template = TemporaryTemplate();
  ASSERT_NE(mkdtemp(dir_template.data()), nullptr);
  std::string dir = dir_template + "/";
  for (auto [name, size] : {std::pair{"pc0610.log", 3}, {"pc0611.log", 0}, {"b.txt", 10}}) {
    std::ofstream(dir + name) << std::string(static_cast<size_t>(size), 'x');
  }
  ASSERT_EQ(mkdir((dir + "sub").c_str(), 0755), 0);
  ASSERT_EQ(chmod((dir + "b.txt").c_str(), 0444), 0);

  PosixEnv env;
  std::vector<DirEntry> full = env.ListDirectory(dir);
  std::vector<DirEntry> quick = env.ListDirectoryWithoutAccess(dir).value();
  ASSERT_EQ(full.size(), 4u);
  ASSERT_EQ(quick.size(), full.size());
  for (size_t i = 0; i < full.size(); ++i) {
    EXPECT_EQ(quick[i].name, full[i].name);
    EXPECT_EQ(quick[i].info.size, full[i].info.size) << full[i].name;
    EXPECT_EQ(quick[i].info.stamp, full[i].info.stamp) << full[i].name;
    EXPECT_EQ(quick[i].info.is_directory, full[i].info.is_directory) << full[i].name;
    EXPECT_EQ(quick[i].info.inode, full[i].info.inode) << full[i].name;
    EXPECT_FALSE(quick[i].info.read_only) << full[i].name;
  }
  EXPECT_EQ(full[0].name, "b.txt");
  EXPECT_EQ(full[0].info.size, 10u);
  EXPECT_TRUE(full[3].info.is_directory);
  // Root may write any file; everyone else sees b.txt read-only.
  EXPECT_EQ(full[0].info.read_only, geteuid() != 0);
  EXPECT_FALSE(full[1].info.read_only);
  // The directory test agrees with Stat, with or without the final "/".
  for (std::string path : {dir, dir + "sub", dir + "sub/", dir + "b.txt", dir + "b.txt/", dir + "none"}) {
    auto info = env.Stat(path);
    EXPECT_EQ(env.IsDirectory(path), info && info->is_directory) << path;
  }
  EXPECT_TRUE(env.IsDirectory(dir + "sub"));

  for (const char* name : {"pc0610.log", "pc0611.log", "b.txt"}) unlink((dir + name).c_str());
  rmdir((dir + "sub").c_str());
  rmdir(dir_template.c_str());
}

// Files in a fresh directory ("$TMPDIR/tavi_env_XXXXXX/"), removed at the end
// with what it holds.
class PosixEnvFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = TemporaryTemplate();
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    dir = name + "/";
  }
  void TearDown() override {
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }

  std::string dir;
  PosixEnv env;
};

std::string Content(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// What goes to the standard streams, which may be a terminal: a control byte
// other than TAB, LF and CR (an escape sequence in a name) is written in
// its caret form.
TEST_F(PosixEnvFilesTest, TheStandardStreamsGetNoControlBytesButTheLayouts) {
  for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    std::string captured = dir + "stream" + std::to_string(fd);
    std::fflush(nullptr);
    int saved = dup(fd);
    int file = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    dup2(file, fd);
    close(file);
    const std::string text = "pc\x1b]0;pwned\x07.log\tx\r\x08\x7f\n";
    if (fd == STDOUT_FILENO) {
      env.WriteOutput(text);
    } else {
      env.WriteError(text);
    }
    dup2(saved, fd);
    close(saved);
    std::ifstream in(captured, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), "pc^[]0;pwned^G.log\tx\r^H^?\n") << fd;
  }
}

// The directories --init and --demo create, and the export's: every missing
// one on the way, private to the user where asked; a file in the way fails.
TEST_F(PosixEnvFilesTest, MakeDirectoriesCreatesTheMissingOnes) {
  EXPECT_TRUE(env.MakeDirectories(dir + "a/b/c", true));
  struct stat st {};
  ASSERT_EQ(stat((dir + "a/b/c").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0077, 0u);
  EXPECT_TRUE(env.MakeDirectories(dir + "a/b/c/", true));  // there already, a "/" at its end
  EXPECT_TRUE(env.MakeDirectories(dir + "open", false));
  ASSERT_EQ(stat((dir + "open").c_str(), &st), 0);
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0777u & ~static_cast<unsigned>(mask));
  std::ofstream(dir + "file") << "x";
  EXPECT_FALSE(env.MakeDirectories(dir + "file", false));
  EXPECT_FALSE(env.MakeDirectories(dir + "file/sub", false));
}

TEST_F(PosixEnvFilesTest, LockFileWaitsForItsHolderAndNeverFollowsALink) {
  std::string lock = dir + "pc.lck";
  std::ofstream(lock) << "keep";
  LockAttempt first = env.LockFile(lock, 0);
  ASSERT_TRUE(first.lock);
  EXPECT_FALSE(first.busy);
  LockAttempt second = env.LockFile(lock, 30);
  EXPECT_FALSE(second.lock);
  EXPECT_TRUE(second.busy);
  // Without a limit the wait lasts until the holder lets go.
  std::atomic<bool> letting_go = false;
  std::thread holder([&] {
    struct timespec pause = {0, 50000000};
    nanosleep(&pause, nullptr);
    letting_go = true;
    first.lock.reset();
  });
  LockAttempt third = env.LockFile(lock, std::nullopt);
  EXPECT_TRUE(letting_go);
  holder.join();
  EXPECT_TRUE(third.lock);
  third.lock.reset();
  EXPECT_EQ(Content(lock), "keep") << "never truncated or written";
  // A new lock file is created.
  EXPECT_TRUE(env.LockFile(dir + "new.lck", 0).lock);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir + "new.lck"));

  // Links and anything but a regular file are refused, not followed (and a
  // FIFO does not block the open).
  std::ofstream(dir + "victim") << "victim";
  std::filesystem::create_symlink("victim", dir + "link.lck");
  std::filesystem::create_symlink("missing", dir + "dangling.lck");
  std::filesystem::create_directory(dir + "dir.lck");
  ASSERT_EQ(mkfifo((dir + "fifo.lck").c_str(), 0600), 0);
  for (const char* name : {"link.lck", "dangling.lck", "dir.lck", "fifo.lck"}) {
    LockAttempt refused = env.LockFile(dir + name, 0);
    EXPECT_FALSE(refused.lock) << name;
    EXPECT_FALSE(refused.busy) << name;
  }
  EXPECT_EQ(Content(dir + "victim"), "victim");
  EXPECT_FALSE(std::filesystem::exists(dir + "missing"));
}

// A holder that removes the lock file as it lets go: the one waiting gets
// the lock of the file at the path (made anew), so that a third comer, which
// opens that file, is kept out.
TEST_F(PosixEnvFilesTest, ALockFileRemovedByItsHolderIsTakenAnew) {
  const std::string lock = dir + "pc-export.lck";
  LockAttempt first = env.LockFile(lock, 0);
  ASSERT_TRUE(first.lock);
  for (std::optional<int> wait : {std::optional<int>(), std::optional<int>(2000)}) {
    std::thread holder([&] {
      struct timespec pause = {0, 50000000};
      nanosleep(&pause, nullptr);
      std::filesystem::remove(lock);
      first.lock.reset();
    });
    LockAttempt second = env.LockFile(lock, wait);
    holder.join();
    ASSERT_TRUE(second.lock);
    EXPECT_TRUE(std::filesystem::exists(lock));
    LockAttempt third = env.LockFile(lock, 0);
    EXPECT_FALSE(third.lock);
    EXPECT_TRUE(third.busy);
    first = std::move(second);
  }
}

TEST_F(PosixEnvFilesTest, UniqueFilesAreNewAndOnlyTheirOwnLeftoversAreRemoved) {
  std::string prefix = dir + "pctavi.idx~";
  std::string a, b;
  std::unique_ptr<RawFile> first = env.CreateUniqueFile(prefix, &a);
  std::unique_ptr<RawFile> second = env.CreateUniqueFile(prefix, &b);
  ASSERT_TRUE(first && second);
  EXPECT_NE(a, b);
  EXPECT_TRUE(IsUniqueName(a, prefix)) << a;
  EXPECT_TRUE(IsUniqueName(b, prefix)) << b;
  EXPECT_EQ(first->Write("abc", 3), 3u);
  first.reset();
  second.reset();
  EXPECT_EQ(Content(a), "abc");
  // Created as every other file is: readable and writable as the umask says.
  mode_t mask = umask(0);
  umask(mask);
  struct stat st;
  ASSERT_EQ(stat(a.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);

  std::ofstream(dir + "victim") << "victim";
  std::ofstream(prefix + "Zz9Zz9") << "left over";
  std::filesystem::create_symlink("victim", prefix + "LINK00");
  std::filesystem::create_directory(prefix + "DIR000");
  for (const char* other : {"pctavi.idx~", "pctavi.idx~abc", "pctavi.idx~abcdefg", "pctavi.idx"}) {
    std::ofstream(dir + other) << "other";
  }
  EXPECT_EQ(env.RemoveUniqueFiles(prefix), 3u);
  for (const std::string& gone : {a, b, prefix + "Zz9Zz9"}) {
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(gone))) << gone;
  }
  EXPECT_TRUE(std::filesystem::is_symlink(prefix + "LINK00"));
  EXPECT_EQ(Content(dir + "victim"), "victim");
  EXPECT_TRUE(std::filesystem::is_directory(prefix + "DIR000"));
  for (const char* other : {"pctavi.idx~", "pctavi.idx~abc", "pctavi.idx~abcdefg", "pctavi.idx"}) {
    EXPECT_EQ(Content(dir + other), "other") << other;
  }

  // Where nothing can be created, the name tried is given back.
  std::string tried;
  EXPECT_FALSE(env.CreateUniqueFile(dir + "none/x~", &tried));
  EXPECT_TRUE(IsUniqueName(tried, dir + "none/x~")) << tried;
}

// A directory made for one test and removed with everything in it.
class ScratchDir {
 public:
  ScratchDir() {
    std::string dir_template = TemporaryTemplate();
    path_ = mkdtemp(dir_template.data());
  }
  ~ScratchDir() {
    chmod(path_.c_str(), 0700);
    std::filesystem::remove_all(path_);
  }
  std::string path() const { return path_ + "/"; }

 private:
  std::string path_;
};

// The scan's listing must tell a directory it could not read from an empty
// one, and an entry it could not examine from one that is not there; the
// full listing (the file selector's) keeps its quiet answers.
TEST(PosixEnvTest, TheScansListingTellsWhatItCouldNotRead) {
  ScratchDir scratch;
  std::string dir = scratch.path();
  PosixEnv env;
  ASSERT_TRUE(env.ListDirectoryWithoutAccess(dir).has_value());
  EXPECT_TRUE(env.ListDirectoryWithoutAccess(dir)->empty());
  EXPECT_FALSE(env.ListDirectoryWithoutAccess(dir + "none/").has_value());
  EXPECT_TRUE(env.ListDirectory(dir + "none/").empty());

  std::ofstream(dir + "pc.log") << "abc";
  ASSERT_EQ(symlink((dir + "elsewhere.log").c_str(), (dir + "pc0610.log").c_str()), 0);
  auto scan = env.ListDirectoryWithoutAccess(dir);
  ASSERT_TRUE(scan.has_value());
  ASSERT_EQ(scan->size(), 2u);
  EXPECT_EQ((*scan)[0].name, "pc.log");
  EXPECT_FALSE((*scan)[0].unreadable);
  EXPECT_EQ((*scan)[0].info.size, 3u);
  EXPECT_EQ((*scan)[1].name, "pc0610.log");
  EXPECT_TRUE((*scan)[1].unreadable);
  std::vector<DirEntry> full = env.ListDirectory(dir);
  ASSERT_EQ(full.size(), 1u);
  EXPECT_EQ(full[0].name, "pc.log");

  // Permissions bind everyone but root.
  if (geteuid() != 0) {
    ASSERT_EQ(chmod(dir.c_str(), 0400), 0);  // may be read, not searched
    scan = env.ListDirectoryWithoutAccess(dir);
    ASSERT_TRUE(scan.has_value());
    ASSERT_EQ(scan->size(), 2u);
    EXPECT_TRUE((*scan)[0].unreadable);
    EXPECT_TRUE(env.ListDirectory(dir).empty());
    ASSERT_EQ(chmod(dir.c_str(), 0), 0);
    EXPECT_FALSE(env.ListDirectoryWithoutAccess(dir).has_value());
    EXPECT_TRUE(env.ListDirectory(dir).empty());
  }
}

// A Shift-JIS name under a UTF-8 locale is listed, opened and told apart
// from the name it would lose its bytes to.
TEST(PosixEnvTest, ANameTheLocaleCannotConvertIsOpenedUnderItsOwnBytes) {
  ScratchDir scratch;
  std::string dir = scratch.path();
  std::ofstream(dir + "pc\x83\x8D.log") << "raw";
  std::ofstream(dir + "pc.log") << "plain";
  PosixEnv env;  // the tests run in the C locale, taken as UTF-8
  ASSERT_FALSE(env.codec().IsIdentity());
  auto scan = env.ListDirectoryWithoutAccess(dir);
  ASSERT_TRUE(scan.has_value());
  ASSERT_EQ(scan->size(), 2u);
  EXPECT_NE((*scan)[0].name, (*scan)[1].name);
  for (const DirEntry& e : *scan) {
    auto file = env.Open(dir + e.name, OpenMode::kRead);
    ASSERT_NE(file, nullptr) << e.name;
    char bytes[8] = {};
    size_t n = file->Read(bytes, sizeof bytes);
    EXPECT_EQ(std::string(bytes, n), e.name == "pc.log" ? "plain" : "raw");
    EXPECT_TRUE(env.Stat(dir + e.name).has_value()) << e.name;
  }
  EXPECT_EQ(env.ListDirectory(dir).size(), 2u);
}

}  // namespace
}  // namespace tavi::platform
