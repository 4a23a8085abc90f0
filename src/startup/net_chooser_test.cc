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

}  // namespace
}  // namespace tavi
