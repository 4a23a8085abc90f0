#include "startup/net_chooser.h"

#include <gtest/gtest.h>

#include "config/key_binding_parser.h"
#include "testing/screen_fixture.h"

namespace tavi {
namespace {

TEST(NetChooserTest, ChoosesRunsAndComesBackOnTheNetLeft) {
  ScreenFixture f;
  SetDefaultBindings(f.settings.bindings);
  f.settings.savertime = 0;
  std::vector<NetEntry> nets = {{"aaa", "エーネット"}, {"bbb", "ビーネット"}, {"ccc", "シー"}};
  f.terminal->AddExtended(kDown);
  f.terminal->AddChar('\r');
  // Back in the chooser: the selection is still on the net just left.
  f.terminal->AddChar('\r');
  f.terminal->AddChar(0x1B);
  std::vector<std::string> run;
  std::vector<std::string> titles;
  ChooseNets(f.screen, nets, [&](std::string_view netid) {
    run.emplace_back(netid);
    titles.push_back(f.terminal->Row(0));
    DrawFrame(f.screen, "other");  // the net drew over everything
  });
  EXPECT_EQ(run, (std::vector<std::string>{"bbb", "bbb"}));
  EXPECT_NE(titles[0].find(Utf8(u8" ネット選択 ")), std::string::npos) << titles[0];
  EXPECT_NE(f.terminal->Row(0).find(Utf8(u8" ネット選択 ")), std::string::npos);
  // Three names, centred; w = 10: c = 35, f = (24 - 3) / 2 = 10.
  EXPECT_EQ(f.terminal->Text(35, 10, 10), Utf8(u8"エーネット"));
  EXPECT_EQ(f.terminal->Text(35, 11, 10), Utf8(u8"ビーネット"));
  EXPECT_EQ(f.terminal->Text(35, 12, 6), Utf8(u8"シー  "));
}

// HELP shows the chooser's own topic; the chooser is back over its frame
// after it, with nothing of the help page left.
TEST(NetChooserTest, HelpShowsTheChoosersTopic) {
  ScreenFixture f;
  SetDefaultBindings(f.settings.bindings);
  f.settings.savertime = 0;
  f.env.AddFile("/tavi/tavi.hlp", "@netselect\r\nchooser help\r\n@other\r\nx\r\n");
  std::vector<NetEntry> nets = {{"aaa", "A"}, {"bbb", "B"}};
  f.terminal->AddExtended(kHelp);
  EXPECT_THROW(ChooseNets(f.screen, nets, [](std::string_view) { FAIL(); }),
               platform::ScriptExhausted);  // waiting on the help page
  EXPECT_NE(f.terminal->Row(3).find("chooser help"), std::string::npos) << f.terminal->Row(3);
  f.terminal->AddExtended(kHelp);
  f.terminal->AddChar('y');  // the key that ends the help page
  f.terminal->AddChar('q');  // and q leaves the chooser
  ChooseNets(f.screen, nets, [](std::string_view) { FAIL(); });
  EXPECT_EQ(f.terminal->keys_left(), 0u);
  EXPECT_NE(f.terminal->Row(0).find(Utf8(u8" ネット選択 ")), std::string::npos);
  // The box (8, 2)-(71, 21) of the help page is gone; the chooser's box is
  // at (37, 10)-(40, 13).
  EXPECT_EQ(f.terminal->Text(8, 3, 20), std::string(20, ' '));
  EXPECT_EQ(f.terminal->Text(39, 11, 1), "A");
}

}  // namespace
}  // namespace tavi
