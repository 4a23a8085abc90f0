#include "platform/posix_env.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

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
  std::vector<DirEntry> quick = env.ListDirectoryWithoutAccess(dir);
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

}  // namespace
}  // namespace tavi::platform
