#include "screen/popups.h"

#include <gtest/gtest.h>

#include "config/key_binding_parser.h"
#include "testing/screen_fixture.h"
#include "testing/utf8_literal.h"

namespace tavi {
namespace {

using platform::KeyRecord;

const KeyRecord kUpKey{6, 0x7F, 0}, kDownKey{9, 0x7F, 0}, kHelpKey{11, 0x7F, 0};
const KeyRecord kEnter{0, 0x0D, 0}, kEsc{0, 0x1B, 0};

struct PopupTest : ::testing::Test {
  PopupTest() {
    SetDefaultBindings(f.settings.bindings);
    f.settings.savertime = 0;
    f.settings.window = 0xFFA1;
    f.settings.message = 0xFFE1;
  }
  uint16_t Attr(int column, int row) { return f.state.cells.attribute_at(column, row); }
  uint16_t Code(int column, int row) { return f.state.cells.code(column, row); }
  ScreenFixture f;
};

TEST_F(PopupTest, MessageLineGeometry) {
  MessageLine(f.screen, "hello world");  // 11 bytes, L = 24
  EXPECT_EQ(Code(32, 10), 0x9C);
  EXPECT_EQ(Code(32 + 11 + 3, 12), 0x9F);
  EXPECT_EQ(f.Text(34, 11, 11), "hello world");
  EXPECT_EQ(Attr(34, 11), 0xFFE1);
  EXPECT_EQ(Attr(33, 11), 0xFFA1);
}

TEST_F(PopupTest, MessageBoxGrowsToItsLongestLine) {
  SetPopupLines(f.screen, {"a", "a much longer line", "b"});
  MessageBox(f.screen, 4, 3);  // w = 18: left 29, top 9
  EXPECT_EQ(Code(29, 9), 0x9C);
  EXPECT_EQ(Code(29 + 18 + 3, 13), 0x9F);
  EXPECT_EQ(f.Text(31, 11, 18), "a much longer line");
  // Wider than its lines.
  MessageBox(f.screen, 30, 1);  // left 23, top 10
  EXPECT_EQ(Code(23, 10), 0x9C);
  EXPECT_EQ(Code(56, 12), 0x9F);
}

TEST_F(PopupTest, ChooserMovesAndWraps) {
  struct Case {
    const char* name;
    int initial, count;
    std::vector<KeyRecord> keys;
    int result;
  } cases[] = {
      {"enter", 1, 3, {kEnter}, 1},
      {"down", 0, 3, {kDownKey, kEnter}, 1},
      {"down wraps", 2, 3, {kDownKey, kEnter}, 0},
      {"up wraps", 0, 3, {kUpKey, kEnter}, 2},
      {"escape", 0, 3, {kDownKey, kEsc}, -1},
      {"one item up", 0, 1, {kUpKey, kEnter}, 0},
      {"one item down", 0, 1, {kDownKey, kEnter}, 0},
      {"initial beyond the count", 5, 3, {kEnter}, 0},
      {"forward chooses", 0, 3, {KeyRecord{1, 0x7F, 0}, KeyRecord{0, '\r', 0}}, 0},
      {"other keys change nothing", 1, 3, {KeyRecord{0, 'z', 0}, kEnter}, 1},
      {"q leaves, as ESC does", 1, 3, {KeyRecord{0, 'q', 0}}, -1},
  };
  for (const Case& c : cases) {
    SetPopupLines(f.screen, {"one", "two", "three"});
    for (const KeyRecord& k : c.keys) f.terminal->AddKey(k);
    EXPECT_EQ(Chooser(f.screen, c.initial, c.count), c.result) << c.name;
    f.terminal->AddKey(kEsc);  // drain whatever a case left
    Chooser(f.screen, 0, 1);
  }
}

TEST_F(PopupTest, ChooserHighlightsTheSelection) {
  SetPopupLines(f.screen, {"one", "two", "three"});
  f.terminal->AddKey(kDownKey);
  f.terminal->AddKey(kEsc);
  Chooser(f.screen, 0, 3);
  // Box (c - 2, f - 1, c + w + 1, f + count), c = 37, f = 10.
  EXPECT_EQ(Code(35, 9), 0x9C);
  EXPECT_EQ(Code(43, 13), 0x9F);
  EXPECT_EQ(f.terminal->Text(37, 11, 3), "two");
  EXPECT_EQ(f.terminal->Attribute(37, 11), 0xFFE1 ^ 4);  // shown before the ESC
  EXPECT_EQ(f.terminal->Attribute(37, 10), 0xFFE1);
}

TEST_F(PopupTest, InputBox) {
  std::string buffer = "old";
  f.terminal->AddText("new");
  f.terminal->AddKey(kEsc);
  EXPECT_EQ(InputBox(f.screen, "ID", buffer, 8), InputEnd::kEscape);
  EXPECT_EQ(buffer, "old");

  f.terminal->AddText("er");
  f.terminal->AddKey(kEnter);
  EXPECT_EQ(InputBox(f.screen, "ID", buffer, 8), InputEnd::kEnter);
  EXPECT_EQ(buffer, "older");
  EXPECT_FALSE(f.state.cells.cursor_visible());
  // The text is edited on the box's second line: row L / 2, column (80 - w) / 2.
  EXPECT_EQ(f.terminal->Text(36, 12, 5), "older");

  f.terminal->AddKey(kDownKey);
  EXPECT_EQ(InputBox(f.screen, "ID", buffer, 8), InputEnd::kDown);
  EXPECT_EQ(buffer, "older");
}

TEST_F(PopupTest, InputBoxHelpKeepsTheTextTyped) {
  f.env.AddFile("/tavi/tavi.hlp", "@ledt\r\nhelp text\r\n");
  std::string buffer;
  f.terminal->AddText("abc");
  f.terminal->AddKey(kHelpKey);
  f.terminal->AddChar('n');  // leaves the help page
  f.terminal->AddText("d");
  f.terminal->AddKey(kEnter);
  PutText(f.screen, 10, 3, "the view");  // under the help page, not the box
  EXPECT_EQ(InputBox(f.screen, "ID", buffer, 8), InputEnd::kEnter);
  EXPECT_EQ(buffer, "abcd");
  // The box came back over the view, not over what was left of the help.
  EXPECT_EQ(f.terminal->Text(10, 3, 8), "the view");
  EXPECT_EQ(f.terminal->Code(8, 2), ' ');
}

std::string Topic(int lines) {
  std::string text = "@other\r\nnot this\r\n@view\r\n";
  for (int i = 1; i <= lines; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text + "@next\r\nnot this either\r\n";
}

TEST_F(PopupTest, HelpPages) {
  struct Case {
    const char* name;
    int lines;
    std::vector<uint8_t> keys;
    int pages;
  } cases[] = {
      {"18 lines: one page", 18, {'y'}, 1},
      {"19 lines: two pages", 19, {'y', 'y'}, 2},
      {"no ends at once", 19, {'n'}, 1},
      {"1 line", 1, {'x'}, 1},
      {"empty topic", 0, {}, 0},
  };
  for (const Case& c : cases) {
    f.env.AddFile("/tavi/tavi.hlp", Topic(c.lines));
    for (uint8_t k : c.keys) f.terminal->AddChar(k);
    int before = f.terminal->present_count();
    ShowHelp(f.screen, "view");
    EXPECT_EQ(f.terminal->keys_left(), 0u) << c.name;
    EXPECT_EQ(f.terminal->present_count() - before, c.pages) << c.name;
  }
  // A page: 18 lines of 60 columns in a box (8, 2)-(71, 21). What it
  // covered is back when the help ends.
  PutText(f.screen, 10, 3, "under the help");
  f.env.AddFile("/tavi/tavi.hlp", Topic(2));
  f.terminal->AddChar('y');
  ShowHelp(f.screen, "view");
  EXPECT_EQ(f.terminal->Code(8, 2), 0x9C);
  EXPECT_EQ(f.terminal->Code(71, 21), 0x9F);
  const std::string border = "\xE2\x94\x82";  // the box's right side
  EXPECT_EQ(f.terminal->Text(10, 3, 62), "line 1" + std::string(55, ' ') + border);
  EXPECT_EQ(Code(8, 2), ' ');
  EXPECT_EQ(f.state.cells.code(10, 3), 'u');
  EXPECT_FALSE(f.state.shown_popup.has_value());
}

// A page that another follows says so in its border; the last does not.
TEST_F(PopupTest, HelpPageSaysMoreFollow) {
  const std::string more = Utf8(u8" 続く: Enter で次のページ、ESC で終わり ");
  f.env.AddFile("/tavi/tavi.hlp", Topic(19));
  EXPECT_THROW(ShowHelp(f.screen, "view"), platform::ScriptExhausted);  // waits on page 1
  std::string bottom = f.terminal->Row(21);
  EXPECT_NE(bottom.find(more), std::string::npos) << bottom;
  EXPECT_EQ(f.terminal->Text(10, 3, 6), "line 1");
  f.terminal->AddChar('y');
  f.terminal->AddChar('y');
  ShowHelp(f.screen, "view");
  EXPECT_EQ(f.terminal->Text(10, 3, 7), "line 19");
  EXPECT_EQ(f.terminal->Row(21).find(more), std::string::npos);
  // Exactly one page: nothing follows.
  f.env.AddFile("/tavi/tavi.hlp", Topic(18));
  f.terminal->AddChar('y');
  ShowHelp(f.screen, "view");
  EXPECT_EQ(f.terminal->Row(21).find(more), std::string::npos);
}

TEST_F(PopupTest, HelpWithoutFileOrTopicShowsNothing) {
  ShowHelp(f.screen, "view");  // no file
  f.env.AddFile("/tavi/tavi.hlp", Topic(3));
  ShowHelp(f.screen, "vie");   // the topic must match exactly
  EXPECT_EQ(f.terminal->present_count(), 0);
}

}  // namespace
}  // namespace tavi

namespace tavi {
namespace {

// The input box after a resize: at the new centre, with what was typed, and
// typing goes on.
TEST_F(PopupTest, InputBoxThroughAResize) {
  std::string buffer;
  f.terminal->AddText("ab");
  f.terminal->AddResize(41);  // L = 40: the text's row 20
  f.terminal->AddText("c");
  f.terminal->AddKey(kEnter);
  EXPECT_EQ(InputBox(f.screen, "ID", buffer, 8), InputEnd::kEnter);
  EXPECT_EQ(buffer, "abc");
  EXPECT_EQ(f.terminal->presented_rows(), 41);
  EXPECT_EQ(f.terminal->Text(36, 20, 3), "abc");
  EXPECT_EQ(f.terminal->Text(36, 12, 3), "   ");  // nothing left where it was
}

// The chooser after a resize: the caller's frame drawn again at the new
// size, then the box at its new centre with the same selection.
TEST_F(PopupTest, ChooserThroughAResize) {
  SetPopupLines(f.screen, {"one", "two", "three"});
  int frames = 0;
  auto frame = [&] {
    ++frames;
    DrawFrame(f.screen, "T");
  };
  frame();
  f.terminal->AddKey(kDownKey);
  f.terminal->AddResize(31);  // L = 30: f = (30 - 3) / 2 = 13
  f.terminal->AddKey(kEnter);
  EXPECT_EQ(Chooser(f.screen, 0, 3, frame), 1);
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(Code(1, 30), 0x9E);  // the frame's bottom-left corner at the new L
  EXPECT_EQ(f.terminal->Text(37, 14, 3), "two");
  EXPECT_EQ(f.terminal->Attribute(37, 14), 0xFFE1 ^ 4);

  // Without a frame to draw, the screen it covered.
  DrawFrame(f.screen, "T");
  PutText(f.screen, 2, 2, "covered");
  f.terminal->AddResize(25);
  f.terminal->AddKey(kEsc);
  EXPECT_EQ(Chooser(f.screen, 0, 3), -1);
  EXPECT_EQ(f.terminal->Text(2, 2, 7), "covered");
  EXPECT_EQ(f.terminal->Text(37, 14, 3), "   ");  // the box drawn at L = 30 is gone
  EXPECT_EQ(f.terminal->Text(37, 11, 3), "two");
}

// A help page after a resize stands where it belongs, over the screen from
// before the first page.
TEST_F(PopupTest, HelpPageThroughAResize) {
  f.env.AddFile("/tavi/tavi.hlp", Topic(3));
  f.terminal->AddResize(41);
  f.terminal->AddChar('n');
  ShowHelp(f.screen, "view");
  // 18 lines: top = (40 - 18 - 2) / 2 = 10, the first line on row 11.
  EXPECT_EQ(f.terminal->Text(10, 11, 6), "line 1");
}

}  // namespace
}  // namespace tavi
