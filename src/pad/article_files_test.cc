#include "pad/article_files.h"

#include <gtest/gtest.h>

#include "testing/memory_env.h"

namespace tavi {
namespace {

// A file replaced whole keeps its mode, whatever it was; a file not there
// before gets the usual one.
TEST(ArticleFilesTest, AReplacedFileKeepsItsPermissions) {
  for (uint32_t mode : {0600u, 0640u, 0664u}) {
    platform::MemoryEnv env;
    env.AddFile("/log/netpad.", "old\r\n");
    env.SetPermissions("/log/netpad.", mode);
    ReplaceFileBytes(env, "/log/netpad.", "new\r\n", "");
    EXPECT_EQ(env.FileContent("/log/netpad."), "new\r\n");
    EXPECT_EQ(env.Stat("/log/netpad.")->permissions, mode) << std::oct << mode;
  }
  platform::MemoryEnv env;
  env.AddDirectory("/log");
  ReplaceFileBytes(env, "/log/new.", "text", "");
  EXPECT_EQ(env.Stat("/log/new.")->permissions, 0644u);
}

}  // namespace
}  // namespace tavi
