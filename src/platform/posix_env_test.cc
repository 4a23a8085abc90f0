#include "platform/posix_env.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tavi::platform {
namespace {

// The scan's listing leaves out only the read-only flag: names, order, sizes,
// stamps and directories are those of the full listing.
TEST(PosixEnvTest, ListingWithoutAccessMatchesTheFullListing) {
  char dir_template[] = "/tmp/tavi_env_XXXXXX";
  ASSERT_NE(mkdtemp(dir_template), nullptr);
  std::string dir = std::string(dir_template) + "/";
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
  rmdir(dir_template);
}

// A directory made for one test and removed with everything in it.
class ScratchDir {
 public:
  ScratchDir() {
    char dir_template[] = "/tmp/tavi_env_XXXXXX";
    path_ = mkdtemp(dir_template);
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
