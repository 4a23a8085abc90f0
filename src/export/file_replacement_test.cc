#include "export/file_replacement.h"

#include <gtest/gtest.h>

#include "testing/exit_message.h"
#include "testing/memory_env.h"

namespace tavi {
namespace {

struct FileReplacementTest : ::testing::Test {
  FileReplacementTest() {
    env.AddDirectory("/out");
    env.AddFile("/out/pc-mail.mbox", "old");
  }
  platform::MemoryEnv env;
};

TEST_F(FileReplacementTest, TheFileIsReplacedOnlyWhenComplete) {
  EXPECT_EQ(TemporaryPrefix("/out/pc-mail.mbox"), "/out/.pc-mail.mbox~");
  EXPECT_EQ(TemporaryPrefix("pc-mail.mbox"), ".pc-mail.mbox~");
  {
    FileReplacement file(env, "/out/pc-mail.mbox");
    file.Write("new ");
    file.Write(std::string(300 * 1024, 'x'));  // more than is held back
    EXPECT_EQ(env.FileContent("/out/pc-mail.mbox"), "old");
    file.Write("end");
    file.Commit();
  }
  EXPECT_EQ(env.FileContent("/out/pc-mail.mbox"), "new " + std::string(300 * 1024, 'x') + "end");
  EXPECT_FALSE(env.FileContent("/out/.pc-mail.mbox~000001"));
  // Made durable before it took the old one's place.
  const auto& events = env.durability_events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], "sync /out/.pc-mail.mbox~000001");
  EXPECT_EQ(events[1], "rename /out/.pc-mail.mbox~000001 /out/pc-mail.mbox");
}

TEST_F(FileReplacementTest, AFailureLeavesTheOldFileAndNoTemporary) {
  // What a killed run left behind goes first.
  env.AddFile("/out/.pc-mail.mbox~abc123", "half");
  env.FailWritesAfter(10);
  std::string message = ExitMessageOf([&] {
    FileReplacement file(env, "/out/pc-mail.mbox");
    file.Write(std::string(300 * 1024, 'x'));
    file.Commit();
  });
  EXPECT_EQ(message, "/out/pc-mail.mbox の書き込みに失敗しました");
  EXPECT_EQ(env.FileContent("/out/pc-mail.mbox"), "old");
  EXPECT_EQ(env.ListDirectory("/out").size(), 1u);

  // A file given up without a commit is dropped the same way.
  env.FailWritesAfter(std::nullopt);
  { FileReplacement file(env, "/out/pc-mail.mbox"); file.Write("new"); }
  EXPECT_EQ(env.FileContent("/out/pc-mail.mbox"), "old");
  EXPECT_EQ(env.ListDirectory("/out").size(), 1u);

  // A directory the temporary cannot be created in.
  EXPECT_EQ(ExitMessageOf([&] { FileReplacement file(env, "/missing/pc-mail.mbox"); }),
            "/missing/.pc-mail.mbox~000003 がオープンできません");
}

}  // namespace
}  // namespace tavi
