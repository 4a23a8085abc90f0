#include "pad/kept_text.h"

#include <gtest/gtest.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/posix_env.h"
#include "testing/exit_message.h"
#include "testing/memory_env.h"

namespace tavi {
namespace {

TEST(KeptTextTest, NamesTellTheTimeAndCountTheTries) {
  const platform::DateTime now{2001, 3, 5, 9, 5, 7};
  EXPECT_EQ(KeptTextName(now, 0), "tavi-20010305-090507.txt");
  EXPECT_EQ(KeptTextName(now, 1), "tavi-20010305-090507-2.txt");
  EXPECT_EQ(KeptTextName({2107, 12, 31, 23, 59, 58}, 9), "tavi-21071231-235958-10.txt");
}

// A name that is taken is never written over: the text goes to the next
// one, made durable before the user is told.
TEST(KeptTextTest, TakenNamesAreLeftAlone) {
  platform::MemoryEnv env;  // 2001-03-05 09:05:07
  env.AddDirectory("/tmp");
  env.AddFile("/tmp/tavi-20010305-090507.txt", "first");
  env.AddFile("/tmp/tavi-20010305-090507-2.txt", "second");
  Settings settings;
  settings.tmpdir = "/tmp/";
  settings.edit_file = "/tmp/tavi.tmp";
  EXPECT_EQ(KeepText(env, settings, "third\n"), "/tmp/tavi-20010305-090507-3.txt");
  EXPECT_EQ(env.FileContent("/tmp/tavi-20010305-090507.txt"), "first");
  EXPECT_EQ(env.FileContent("/tmp/tavi-20010305-090507-2.txt"), "second");
  EXPECT_EQ(env.FileContent("/tmp/tavi-20010305-090507-3.txt"), "third\n");
  EXPECT_EQ(env.durability_events(),
            std::vector<std::string>{"sync /tmp/tavi-20010305-090507-3.txt"});
}

// Where nothing can be kept the program ends, naming the edit file, which
// still holds the text; a full disk leaves no half file.
TEST(KeptTextTest, FailuresEndTheProgramAndNameTheEditFile) {
  platform::MemoryEnv env;
  Settings settings;
  settings.tmpdir = "/gone/";
  settings.edit_file = "/gone/tavi.tmp";
  EXPECT_EQ(ExitMessageOf([&] { KeepText(env, settings, "text"); }),
            "/gone/tavi-20010305-090507.txt がオープンできません  (本文は /gone/tavi.tmp に残してあります)");
  env.AddDirectory("/tmp");
  settings.tmpdir = "/tmp/";
  settings.edit_file = "/tmp/tavi.tmp";
  env.FailWritesAfter(2);
  EXPECT_EQ(ExitMessageOf([&] { KeepText(env, settings, "text"); }),
            "/tmp/tavi-20010305-090507.txt の書き込みに失敗しました  (本文は /tmp/tavi.tmp に残してあります)");
  EXPECT_FALSE(env.Stat("/tmp/tavi-20010305-090507.txt"));
}

// A link planted at the name is not followed: what it points to stays as
// it was, and the text goes into a file of its own.
TEST(KeptTextTest, APlantedLinkIsNotFollowed) {
  std::random_device random;
  const std::filesystem::path dir = std::filesystem::path(TAVI_BINARY).parent_path() /
                                    ("tavi_kept_" + std::to_string(random()));
  std::filesystem::create_directories(dir);
  { std::ofstream(dir / "victim") << "precious"; }
  // Every name of this second and the next two: the call falls in them.
  time_t start = time(nullptr);
  for (time_t t = start; t <= start + 2; ++t) {
    struct tm local{};
    localtime_r(&t, &local);
    platform::DateTime at{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                          local.tm_hour,        local.tm_min,     local.tm_sec};
    for (int attempt = 0; attempt < 3; ++attempt) {
      std::filesystem::create_symlink(dir / "victim", dir / KeptTextName(at, attempt));
    }
  }
  platform::PosixEnv env;
  Settings settings;
  settings.tmpdir = dir.string() + "/";
  settings.edit_file = settings.tmpdir + "tavi.tmp";
  std::string kept = KeepText(env, settings, "draft\n");
  std::ifstream victim(dir / "victim");
  std::stringstream content;
  content << victim.rdbuf();
  EXPECT_EQ(content.str(), "precious");
  EXPECT_TRUE(kept.ends_with("-4.txt")) << kept;
  EXPECT_FALSE(std::filesystem::is_symlink(kept));
  std::ifstream in(kept);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "draft\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tavi
