#include "process/file_command.h"

#include <gtest/gtest.h>

namespace tavi {
namespace {

TEST(FileCommandTest, ReplacesOrAppendsTheQuotedPath) {
  EXPECT_EQ(FileCommand("vi (file)", "/tavi/tavi.cfg"), "vi /tavi/tavi.cfg");
  EXPECT_EQ(FileCommand("sedit", "/tavi/tavi.cfg"), "sedit /tavi/tavi.cfg");
  EXPECT_EQ(FileCommand("cp (file) (file).bak", "/a b"), "cp '/a b' '/a b'.bak");
  EXPECT_EQ(FileCommand("ed", "/x;rm -rf y"), "ed '/x;rm -rf y'");
  // A bare trailing "+" would ask the user to edit the command and drop it.
  EXPECT_EQ(FileCommand("sedit", "/log/notes+"), "sedit '/log/notes+'");
}

}  // namespace
}  // namespace tavi
