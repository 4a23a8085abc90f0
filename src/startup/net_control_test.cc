#include "startup/net_control.h"

#include <gtest/gtest.h>

#include "config/key_binding_parser.h"
#include "pad/pad_records.h"
#include "pad/pad_writer.h"
#include "pad/screen_pad_links.h"
#include "testing/app_fixture.h"
#include "testing/test_app.h"

namespace tavi {
namespace {

// A fixture on the net "pc" whose logs are read from /log, holding one
// (empty) log file of the given name.
void AddNetPc(TestApp& t, std::string_view settings, const std::string& log) {
  t.SetConfig(settings);
  t.env.AddDirectory("/log");
  t.env.AddFile("/log/" + log, "");
}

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
  for (const auto& c : cases) {
    TestApp t("netid n\nlogdir /l\n" + c.section + "\n");
    t.env.AddDirectory("/l");
    t.env.AddFile("/l/n0610.log", "");
    EXPECT_EQ(ExitMessageOf([&] { OpenNet(t.app, "n"); }), c.message) << c.section;
  }
}


TEST(CloseNetTest, TerminatesTheLastRecordAndReturnsToTheGlobalSettings) {
  AppFixture f;
  TestApp& t = f.test;
  AddNetPc(t, "editor global\nnetid pc\neditor mine\nlogdir /log\n", "pc0612.log");
  ASSERT_EQ(ExitMessageOf([&] { OpenNet(t.app, "pc"); }), "(returned)");
  EXPECT_EQ(t.app.settings.editor, "mine");
  t.env.AddFile(t.app.settings.formatted_file, "line\n");
  f.terminal->AddChar(' ');  // the key after "書き込みました"
  PadWriterWithBody(t.app.pad, ResponseHeader("GENERAL", 12), "re");
  CloseNet(t.app);
  EXPECT_EQ(*t.env.FileContent("/log/pcpad."), "\r\n*R\r\nGENERAL\r\n12\r\nre\r\nline\r\n.\r\n");
  EXPECT_EQ(t.app.settings.editor, "global");
  EXPECT_EQ(t.app.log_index.article_count(), 0u);
}


TEST(OpenNetTest, OffersALeftOverPadForDeletionAfterTheScan) {
  for (bool delete_it : {true, false}) {
    AppFixture f;
    TestApp& t = f.test;
    AddNetPc(t, "netid pc\nlogdir /log\npadcheck on\n", "pc0612.log");
    t.env.AddFile("/log/pcpad.", "\r\n*R\r\nGENERAL\r\n12\r\nre\r\n.\r\n");
    SetDefaultBindings(t.app.settings.bindings);
    f.terminal->AddChar(delete_it ? 'y' : 'n');
    ASSERT_EQ(ExitMessageOf([&] { OpenNet(t.app, "pc"); }), "(returned)");
    EXPECT_EQ(f.terminal->keys_left(), 0u);
    EXPECT_EQ(f.Text(0, 0, 14), Utf8(u8"パッドチェック"));
    EXPECT_EQ(f.Text(0, 4, 2), "*R");
    EXPECT_EQ(t.env.FileContent("/log/pcpad.").has_value(), !delete_it);
  }
}



// A net argument opens a net of the configuration or an existing log file;
// anything else is a mistyped id, reported as --scan reports it.
TEST(OpenNetTest, AnArgumentThatIsNeitherANetNorAFileIsRefused) {
  struct Case {
    std::string argument;
    std::string message;
  } cases[] = {
      {"pc", "(returned)"},
      {"PC", "(returned)"},
      {"/other/capture.log", "(returned)"},  // single-file mode, any name
      {"pc0610.log", "(returned)"},          // a log of the net, in its logdir
      {"nosuch", "ネット nosuch は /tavi/tavi.cfg に登録されていません"},
      {"pc0699.log", "ネット pc0699.log は /tavi/tavi.cfg に登録されていません"},
      {"/other/none.log", "ネット /other/none.log は /tavi/tavi.cfg に登録されていません"},
      {"/other", "ネット /other は /tavi/tavi.cfg に登録されていません"},  // a directory
  };
  for (const Case& c : cases) {
    TestApp t;
    AddNetPc(t, "netid pc\nlogdir /log\n", "pc0610.log");
    t.env.AddFile("/other/capture.log", "");
    EXPECT_EQ(ExitMessageOf([&] { OpenNet(t.app, c.argument); }), c.message) << c.argument;
  }
}

// A net whose scan found no log says which directory was read and what names
// are taken, until a key is pressed.
TEST(OpenNetTest, NoLogFoundIsShownUntilAKey) {
  AppFixture f;
  TestApp& t = f.test;
  AddNetPc(t, "netid pc\nlogdir /log\n", "capture.log");
  SetDefaultBindings(t.app.settings.bindings);
  f.terminal->AddChar(' ');
  ASSERT_EQ(ExitMessageOf([&] { OpenNet(t.app, "pc"); }), "(returned)");
  EXPECT_EQ(f.terminal->keys_left(), 0u);
  std::string screen;
  for (int row = 0; row < 25; ++row) screen += f.terminal->Row(row) + "\n";
  for (const char8_t* text : {u8"ログがみつかりません。読んだディレクトリ: /log/",
                           u8"名前が pc で始まり \".log\" か \".lo2\" を含むもの",
                           u8"(pc0612.log, pc0612.lo2) と、番号の付いたもの (pc.001) です"}) {
    EXPECT_NE(screen.find(Utf8(text)), std::string::npos) << Utf8(text) << "\n" << screen;
  }
}


}  // namespace
}  // namespace tavi
