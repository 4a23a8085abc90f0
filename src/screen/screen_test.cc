/*
 * Draws boxes, frames, notices and text through a fixture backed by a fake terminal, then checks
 * the outcome in two places. Codes and attributes are read from the cell model, while rows are
 * read back from the terminal as UTF-8, so a mismatch between the two shows up. The row count is
 * varied because the frame's bottom edge and the last row depend on it.
 */
#include "screen/screen.h"

#include <gtest/gtest.h>

#include "testing/screen_fixture.h"

namespace tavi {
namespace {

// A text shorter than the prefix compares as unequal and does not throw, because the comparison
// starts at 0 and its length is clamped to the text.
bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

TEST(ScreenTest, DrawBoxBorderInteriorAndOuterSpaces) {
  ScreenFixture f;
  f.settings.window = 0xFFA1;
  PutText(f.screen, 0, 3, std::string(12, 'x'));
  // Columns 2 to 6 and rows 3 to 5 are the border itself, corners included. One more column is
  // blanked on both sides, so of the twelve x's those at 0 and 8 to 11 survive on row 3.
  DrawBox(f.screen, 2, 3, 6, 5);
  EXPECT_TRUE(StartsWith(f.Row(3), Utf8(u8"x ┌───┐ xxxx"))) << f.Row(3);
  EXPECT_TRUE(StartsWith(f.Row(4), Utf8(u8"  │   │  "))) << f.Row(4);
  EXPECT_TRUE(StartsWith(f.Row(5), Utf8(u8"  └───┘  "))) << f.Row(5);
  TextScreen& cells = f.state.cells;
  // The model holds one-byte border codes; the line-drawing characters appear when the terminal
  // shows them.
  EXPECT_EQ(cells.code(2, 3), 0x9C);
  EXPECT_EQ(cells.code(6, 5), 0x9F);
  EXPECT_EQ(cells.attribute_at(2, 3), 0xFFA1);
  EXPECT_EQ(cells.attribute_at(4, 4), 0xFFA1);
  // The spaces outside the border keep their attributes.
  EXPECT_EQ(cells.code(1, 3), ' ');
  EXPECT_EQ(cells.attribute_at(1, 3), kClearedAttribute);
  EXPECT_EQ(cells.code(7, 3), ' ');
  EXPECT_EQ(cells.attribute_at(7, 3), kClearedAttribute);
  EXPECT_EQ(cells.code(8, 3), 'x');
}

TEST(ScreenTest, DrawFrameWithAndWithoutTitle) {
  for (int rows : {25, 20}) {
    ScreenFixture f(rows);
    DrawFrame(f.screen, "");
    int last = rows - 1;
    EXPECT_EQ(ReadLastRow(f.screen), last);
    std::string top = f.Row(0);
    EXPECT_NE(top.find(Utf8(u8"─ TＡVi  0.Z00A ─┐ ")), std::string::npos) << top;
    EXPECT_EQ(f.state.cells.code(62, 0), ' ');  // the banner starts at 77 - 15
    EXPECT_EQ(f.state.cells.code(63, 0), 'T');
    EXPECT_EQ(f.state.cells.attribute_at(63, 0), f.settings.signalsafe);
    EXPECT_EQ(f.state.cells.code(3, 0), 0x95);  // nothing but border without a title
    std::string bottom = f.Row(last);
    EXPECT_EQ(bottom, Utf8(u8" └") + [] {
      std::string s;
      for (int i = 0; i < 43; ++i) s += Utf8(u8"─");
      return s;
    }() + std::string(kCreditText) + Utf8(u8"─┘ ")) << rows;
    // The sides stand in columns 1 and 78, which leaves 76 columns inside and a blank column at
    // either edge.
    EXPECT_EQ(f.Row(1), Utf8(u8" │") + std::string(76, ' ') + Utf8(u8"│ "));
    EXPECT_EQ(f.state.cells.attribute_at(40, last - 1), f.settings.window);
  }
  ScreenFixture f;
  f.settings.title = 0xFFC1;
  DrawFrame(f.screen, "MAIN");
  EXPECT_TRUE(StartsWith(f.Row(0), Utf8(u8" ┌─ MAIN ─"))) << f.Row(0);
  // The title's attribute covers its padding too: " MAIN " fills columns 3 to 8, and the border
  // resumes at 9.
  EXPECT_EQ(f.state.cells.attribute_at(3, 0), 0xFFC1);
  EXPECT_EQ(f.state.cells.attribute_at(8, 0), 0xFFC1);
  EXPECT_EQ(f.state.cells.attribute_at(9, 0), f.settings.window);
}

TEST(ScreenTest, StatusAttributeFollowsTheScanner) {
  ScreenFixture f;
  f.state.status_attribute = f.settings.signalalert;
  DrawFrame(f.screen, "");
  EXPECT_EQ(f.state.cells.attribute_at(70, 0), f.settings.signalalert);
}

TEST(ScreenTest, ShowReadingIsPresentedAtOnce) {
  ScreenFixture f;
  // The counter and the row are taken from the terminal directly, since the fixture's own Row
  // would present the screen and hide a missing present.
  int before = f.terminal->present_count();
  ShowReading(f.screen);
  EXPECT_EQ(f.terminal->present_count(), before + 1);
  // Byte offset 70 equals column 70 because the blank cells before it take one byte each in UTF-8.
  EXPECT_EQ(f.terminal->Row(24).substr(70), Utf8(u8"読み込み中"));
  EXPECT_EQ(f.terminal->Attribute(70, 24), 0xFF83);
}

TEST(ScreenTest, LastRowFollowsTheTerminal) {
  ScreenFixture f(30);
  EXPECT_EQ(ReadLastRow(f.screen), 29);
  f.terminal->SetRows(22);
  EXPECT_EQ(ReadLastRow(f.screen), 21);
  f.terminal->SetRows(12);  // too small to use: the model keeps 20 rows
  EXPECT_EQ(ReadLastRow(f.screen), 19);
}

TEST(ScreenTest, ControlBytesFromTextBecomePlaceholders) {
  ScreenFixture f;
  // Holds a clear-screen sequence and one ended by a BEL. Their control bytes must each take one
  // cell, and the letters after them must stay plain text.
  PutText(f.screen, 0, 5, "a\x1b[2Jb\x1b]0;x\x07");
  std::string row = f.Row(5);
  const std::string shown = Utf8(u8"a␛[2Jb␛]0;x␇");  // the control pictures
  EXPECT_TRUE(StartsWith(row, shown)) << row;
  EXPECT_EQ(row.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace tavi
