/*
 * Drives OpenNet and CloseNet through an in-memory configuration, log directory and terminal. The
 * cases cover the capacity limits that end the program, the way back to the global settings, and
 * the question about a pad left from before. ExitMessageOf yields the exit message, or
 * "(returned)" when the call comes back normally.
 */
#include "startup/net_control.h"

#include <gtest/gtest.h>

#include "testing/test_app.h"

namespace tavi {
namespace {

TEST(OpenNetTest, CapacityErrors) {
  struct Case {
    std::string section, message;
  } cases[] = {
      {"viewlinemax 9", "viewlinemax が小さすぎます"},
      {"viewlinemax 810", "viewlinemax が大きすぎます"},
      {"logmax 16384", "logmax が大きすぎます"},
      {"mailmax 16384", "mailmax が大きすぎます"},
      {"topicmax 16384", "topicmax が大きすぎます"},
      {"viewlinemax 809\nlogmax 16383\nmailmax 16383\ntopicmax 16383", "(returned)"},
  };
  // The refused values lie one step outside their limits, and the last row holds the largest
  // accepted ones together: the three tables add up to 3 * 16383 = 49149, below 65535.
  for (const auto& c : cases) {
    TestApp t("netid n\n" + c.section + "\n");
    EXPECT_EQ(ExitMessageOf([&] { OpenNet(t.app, "n"); }), c.message) << c.section;
  }
}

}  // namespace
}  // namespace tavi

#include "config/key_binding_parser.h"
#include "pad/pad_records.h"
#include "pad/pad_writer.h"
#include "pad/screen_pad_links.h"
#include "testing/app_fixture.h"

namespace tavi {
namespace {

TEST(CloseNetTest, TerminatesTheLastRecordAndReturnsToTheGlobalSettings) {
  AppFixture f;
  TestApp& t = f.test;
  t.SetConfig("editor global\nnetid pc\neditor mine\nlogdir /log\n");
  t.env.AddDirectory("/log");
  t.env.AddFile("/log/pc0612.log", "");
  ASSERT_EQ(ExitMessageOf([&] { OpenNet(t.app, "pc"); }), "(returned)");
  EXPECT_EQ(t.app.settings.editor, "mine");
  // Added after OpenNet because the path comes from the settings; its "line\n" is expected in the
  // pad as "line\r\n".
  t.env.AddFile(t.app.settings.formatted_file, "line\n");
  f.terminal->AddChar(' ');  // the key after "書き込みました"
  PadWriter(t.app.pad, ResponseHeader("GENERAL", 12), "re", true);
  CloseNet(t.app);
  EXPECT_EQ(*t.env.FileContent("/log/pcpad."), "\r\n*R\r\nGENERAL\r\n12\r\nre\r\nline\r\n.\r\n");
  EXPECT_EQ(t.app.settings.editor, "global");
  EXPECT_EQ(t.app.log_index.article_count(), 0u);
}

}  // namespace
}  // namespace tavi

namespace tavi {
namespace {

TEST(OpenNetTest, OffersALeftOverPadForDeletionAfterTheScan) {
  // Each answer gets a new fixture, so the pad deleted by 'y' is there again for 'n'.
  for (bool delete_it : {true, false}) {
    AppFixture f;
    TestApp& t = f.test;
    t.SetConfig("netid pc\nlogdir /log\npadcheck on\n");
    t.env.AddDirectory("/log");
    t.env.AddFile("/log/pc0612.log", "");
    t.env.AddFile("/log/pcpad.", "\r\n*R\r\nGENERAL\r\n12\r\nre\r\n.\r\n");
    SetDefaultBindings(t.app.settings.bindings);
    f.terminal->AddChar(delete_it ? 'y' : 'n');
    ASSERT_EQ(ExitMessageOf([&] { OpenNet(t.app, "pc"); }), "(returned)");
    // Zero keys left proves that the question was really asked and took the answer.
    EXPECT_EQ(f.terminal->keys_left(), 0u);
    EXPECT_EQ(f.Text(0, 0, 14), Utf8(u8"パッドチェック"));
    EXPECT_EQ(f.Text(0, 4, 2), "*R");
    EXPECT_EQ(t.env.FileContent("/log/pcpad.").has_value(), !delete_it);
  }
}

}  // namespace
}  // namespace tavi
