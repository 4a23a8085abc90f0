/*
 * Drives PadCheck with queued keys over an in-memory file system, then looks at the screen rows
 * and at whether the pad still exists. PadScreen holds the setup; it is the base of the
 * PadCheckTest fixture and is also created directly where a test needs a new screen for each case
 * or a smaller buffer. A wait with no key left throws ScriptExhausted, which a test uses to stop
 * while a box is still on the screen.
 */
#include "pad/pad_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/key_bindings.h"
#include "testing/pager_fixture.h"

namespace tavi {
namespace {

using platform::KeyRecord;

constexpr std::string_view kPad = "/log/pcpad.";
constexpr std::string_view kPadText = "\r\n*R\r\nGENERAL\r\n12\r\nre\r\nbody\r\n.\r\n";

// A pager screen with `padcheck` on and the pad's directory.
struct PadScreen {
  // The 25 is the number of screen rows that Shows() searches; viewlinemax limits the lines the
  // pager buffer holds.
  explicit PadScreen(int viewlinemax = 200) : f(25, viewlinemax) {
    f.screen.settings.padcheck = true;
    f.screen.settings.padname = std::string(kPad);
    f.screen.env.AddDirectory("/log");
  }
  void Check() {
    // The answer depends on the earlier line alone. No pad in these tests has a line beginning
    // with "Note ", so encoded blocks are not cut short by it.
    PadCheck(f.screen.screen, f.buffer, f.common_command,
             [](std::string_view earlier, std::string_view) { return earlier.starts_with("Note "); });
  }
  bool PadExists() { return f.screen.env.FileContent(kPad).has_value(); }
  bool Shows(std::string_view text) {
    for (int row = 0; row < 25; ++row)
      if (f.Row(row).find(text) != std::string::npos) return true;
    return false;
  }
  PagerFixture f;
};

// GoogleTest creates the fixture without arguments, so these tests get the default of 200 buffer
// lines.
struct PadCheckTest : PadScreen, ::testing::Test {};

TEST_F(PadCheckTest, NothingHappensWhenOffOrWithoutAPad) {
  struct Case {
    const char* name;
    bool padcheck, pad, unopenable;
  } cases[] = {
      {"padcheck off, a pad", false, true, false},
      {"padcheck on, no pad", true, false, false},
      {"padcheck on, a pad that cannot be opened", true, true, true},
  };
  for (const Case& c : cases) {
    // A new screen and file system for each case, so that a pad or a forced open failure does not
    // carry over.
    PadScreen t;
    t.f.screen.settings.padcheck = c.padcheck;
    if (c.pad) t.f.screen.env.AddFile(kPad, kPadText);
    if (c.unopenable) t.f.screen.env.FailOpen(kPad);
    EXPECT_NO_THROW(t.Check()) << c.name;  // no key is waited for
    EXPECT_EQ(t.f.keys().present_count(), 0) << c.name;
    EXPECT_EQ(t.PadExists(), c.pad) << c.name;
  }
}

TEST_F(PadCheckTest, ShowsThePadUnderItsTitleWithTheQuestion) {
  // The three lines from "begin" to "end" are folded into one row. The pad's seven lines fill rows
  // 3 to 9, the fold notice is row 10, and row 11 is blank.
  f.screen.env.AddFile(kPad, std::string(kPadText) + "begin 644 a.lzh\r\nM9F]O\r\nend\r\n");
  f.keys().AddChar('n');
  Check();
  EXPECT_EQ(f.Row(0), Utf8(u8"パッドチェック"));
  EXPECT_EQ(f.Row(1), std::string(kPagerSeparator));
  EXPECT_EQ(f.Row(2), "");
  std::vector<std::string> rows;
  for (int row = 3; row < 12; ++row) rows.push_back(f.Row(row));
  EXPECT_EQ(rows, (std::vector<std::string>{"", "*R", "GENERAL", "12", "re", "body", ".",
                                            Utf8(u8"* uu encode されたファイルがあります *"), ""}));
  EXPECT_EQ(f.Row(24).substr(12), Utf8(u8"パッドファイルを削除しますか？ [ret] [esc]"));
  EXPECT_EQ(f.Text(6, 24, 3), "   ");  // the prompt form shows no block mark
  EXPECT_EQ(f.Attribute(0, 4), kResponseTextAttribute);
  EXPECT_TRUE(PadExists());
}

TEST_F(PadCheckTest, AsksUntilYesOrNo) {
  f.screen.env.AddFile("/tavi/tavi.hlp", "@askif\r\nPAD HELP\r\n");
  const KeyRecord yes{0, 'y', 0}, enter{0, '\r', 0}, no{0, 'n', 0}, esc{0, 0x1B, 0};
  const KeyRecord hesitate{0, 0x08, 0}, encode{0, 'u', 0}, help{kHelp, 0x7F, 0};
  const KeyRecord close_help{0, ' ', 0}, down{kDown, 0x7F, 0};
  struct Case {
    const char* name;
    std::vector<KeyRecord> keys;
    bool deleted;
  } cases[] = {
      {"yes", {yes}, true},
      {"enter", {enter}, true},
      {"no", {no}, false},
      {"escape", {esc}, false},
      {"hesitate asks again", {hesitate, no}, false},
      {"encode asks again", {encode, encode, yes}, true},
      {"help, then asked again", {help, close_help, yes}, true},
      {"scrolling never answers", {down, down, no}, false},
  };
  for (const Case& c : cases) {
    // Put back for each case, since a case that answers yes has deleted it.
    f.screen.env.AddFile(kPad, kPadText);
    for (const KeyRecord& k : c.keys) f.keys().AddKey(k);
    Check();
    // With no key left over, the answer came from the last key of the case and the earlier ones
    // merely led to the question again.
    EXPECT_EQ(f.keys().keys_left(), 0u) << c.name;
    EXPECT_EQ(PadExists(), !c.deleted) << c.name;
    if (!c.deleted) {
      EXPECT_EQ(f.screen.env.FileContent(kPad), std::string(kPadText)) << c.name;
    }
  }
  EXPECT_TRUE(f.handed_on.empty());
}

TEST_F(PadCheckTest, HelpShowsTheAskifTopic) {
  // The "view" topic stands first, so help that simply showed the start of the file would fail the
  // test.
  f.screen.env.AddFile("/tavi/tavi.hlp", "@view\r\nPAGER HELP\r\n@askif\r\nPAD HELP\r\n");
  f.screen.env.AddFile(kPad, kPadText);
  f.keys().AddExtended(kHelp);
  EXPECT_THROW(Check(), platform::ScriptExhausted);  // waiting in the help box
  EXPECT_TRUE(Shows("PAD HELP"));
  EXPECT_FALSE(Shows("PAGER HELP"));
}

TEST_F(PadCheckTest, APadThatCannotBeDeletedIsSaidToStay) {
  f.screen.env.AddFile(kPad, kPadText);
  f.screen.env.FailRemove(kPad);
  f.keys().AddChar('y');
  EXPECT_THROW(Check(), platform::ScriptExhausted);  // the message waits for a key
  EXPECT_TRUE(Shows(Utf8(u8"パッドファイルを削除できません")));
  // The second run gets both keys: 'y' answers the question and the space closes the message,
  // after which PadCheck returns without asking again.
  f.keys().AddChar('y');
  f.keys().AddChar(' ');
  Check();
  EXPECT_EQ(f.keys().keys_left(), 0u);
  EXPECT_TRUE(PadExists());
}

TEST(PadCheckBufferTest, ALongPadEndsInOutOfBufferAndIsDeletedWhole) {
  PadScreen p(20);
  PagerFixture& f = p.f;
  std::string pad;
  for (int i = 0; i < 30; ++i) pad += "*R line " + std::to_string(i) + "\r\n";
  f.screen.env.AddFile(kPad, pad);
  f.keys().AddChar('y');
  p.Check();
  EXPECT_EQ(f.buffer.total_lines, 20);
  EXPECT_EQ(f.Row(19), std::string(kOutOfBuffer));
  EXPECT_EQ(f.Row(18), "*R line 15");
  EXPECT_FALSE(p.PadExists());
}

}  // namespace
}  // namespace tavi
