/*
 * Checks the cell model by comparing raw code and attribute words, with no terminal involved.
 * Table-driven cases cover translation and cell layout. The other tests cover the edges: tabs,
 * running into the next row, scrolling a rectangle, console sequences, and text whose control
 * bytes must not be obeyed. Many of them look at cells that should not have changed as well as
 * those that should.
 */
#include "screen/text_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavi {
namespace {

struct Cell {
  uint16_t code;
  uint16_t attribute;
  bool operator==(const Cell&) const = default;
};

// Follows text over the row's end as PutText does: three cells from column 78 of row 0 are (78,
// 0), (79, 0) and (0, 1).
std::vector<Cell> CellsOf(const TextScreen& s, int column, int row, int count) {
  std::vector<Cell> cells;
  for (int i = 0; i < count; ++i) {
    int c = (column + i) % kColumns, r = row + (column + i) / kColumns;
    cells.push_back({s.code(c, r), s.attribute_at(c, r)});
  }
  return cells;
}

// Comes to FFEFh; a colour taken from a table must leave the 0Eh bits standing.
constexpr uint16_t kCurrent = 0xFFE1 | 0x0E;  // white, blink, reverse, underline

TEST(TextScreenTest, PutTextCells) {
  DisplayCodeTables plain;
  DisplayCodeTables mapped;
  // The second range below also covers 2422h and would give 2522h. The expected 2423h shows that a
  // pair wins over a range.
  mapped.pairs[0] = {0x2422, 0x2423, 0};           // code only
  mapped.pairs[1] = {0x2424, 0x2425, 0xFF41};      // red
  // Also inside the range after it, so the expected 'A' depends on the earlier range winning.
  mapped.ranges[0] = {0x2430, 0x2431, 0x2041, 0xFF00, kRangeAbsolute};  // shown as 'A'
  // Adds 100h to the code: 2426h becomes 2526h, stored as 2605h for the left cell.
  mapped.ranges[1] = {0x2421, 0x247E, 0x100, 0xFF00, kRangeRelative};   // hiragana to katakana
  mapped.single['a'] = 0x2422;  // one cell of a JIS code

  struct Case {
    const char* name;
    const DisplayCodeTables* tables;
    int column;
    std::string text;
    std::vector<Cell> cells;
  } cases[] = {
      {"ascii", &plain, 0, "Ab", {{'A', kCurrent}, {'b', kCurrent}}},
      {"tab to next stop", &plain, 3, "x\ty", {{'x', kCurrent}, {' ', kCurrent}, {' ', kCurrent},
                                               {' ', kCurrent}, {' ', kCurrent}, {'y', kCurrent}}},
      {"tab at a stop takes 8", &plain, 0, "\tz", std::vector<Cell>(8, {' ', kCurrent})},
      {"two cells, right half bit 7", &plain, 0, "\x82\xA0",  // あ = 2422h
       {{0x2204, kCurrent}, {0xA204, kCurrent}}},
      {"half-width row in one cell", &plain, 0, "\x85\x40",  // 2921h
       {{0x2109, kCurrent}, {' ', 0x00E1}}},
      {"kana byte", &plain, 0, "\xB1", {{0xB1, kCurrent}}},
      {"pair without attribute", &mapped, 0, "\x82\xA0", {{0x2304, kCurrent}, {0xA304, kCurrent}}},
      {"pair colour keeps blink reverse underline", &mapped, 0, "\x82\xA2",
       {{0x2504, 0xFF4F}, {0xA504, 0xFF4F}}},
      {"range result 2000h-20FFh is one ANK cell", &mapped, 0, "\x82\xAE",  // 2430h
       {{'A', kCurrent}, {' ', 0x00E1}}},
      {"relative range", &mapped, 0, "\x82\xA4",  // う 2426h -> ウ 2526h
       {{0x2605, kCurrent}, {0xA605, kCurrent}}},
      {"single-byte entry of a JIS code", &mapped, 0, "a", {{0x2204, kCurrent}, {' ', 0x00E1}}},
      {"lone lead byte at the end", &plain, 0, std::string("\x82", 1), {{0x82, kCurrent}}},
  };
  for (const Case& c : cases) {
    // A fresh screen for each case. Expected cells with attribute 00E1h are untouched ones, which
    // prove that the character before them took a single cell.
    TextScreen s;
    s.SetAttribute(kCurrent);
    s.PutText(c.column, 2, c.text, *c.tables);
    EXPECT_EQ(CellsOf(s, c.column, 2, static_cast<int>(c.cells.size())), c.cells) << c.name;
  }
}

TEST(TextScreenTest, TabAtColumn78StopsAtTheRowEnd) {
  TextScreen s;
  s.SetAttribute(0xFFC1);
  // Column 78 is 6 past a stop, so the TAB fills two cells and must leave row 4 alone.
  s.PutText(78, 3, "\t", DisplayCodeTables{});
  EXPECT_EQ(s.attribute_at(78, 3), 0xFFC1);
  EXPECT_EQ(s.attribute_at(79, 3), 0xFFC1);
  EXPECT_EQ(s.attribute_at(0, 4), kClearedAttribute);
}

TEST(TextScreenTest, TextRunsOnIntoTheNextRowButNotPastTheLastCell) {
  TextScreen s(20);
  DisplayCodeTables plain;
  s.PutText(78, 0, "abc", plain);
  EXPECT_EQ(s.code(0, 1), 'c');
  // 'x' takes the last cell, index 1599; 'y' and 'z' have nowhere to go and are dropped.
  s.PutText(79, 19, "xyz", plain);  // nothing beyond row 19
  EXPECT_EQ(s.code(79, 19), 'x');
}

TEST(TextScreenTest, ScrollMovesTheRectangleAndBlanksTheFreedRow) {
  TextScreen s;
  DisplayCodeTables plain;
  for (int r = 2; r <= 5; ++r) {
    // Digit and attribute both differ by row, so a moved cell tells which row it came from: row 3
    // holds '3' with FF61h.
    s.SetAttribute(static_cast<uint16_t>(0xFF01 + r * 0x20));
    s.PutText(0, r, std::string(4, static_cast<char>('0' + r)), plain);
  }
  s.ScrollUp(1, 2, 2, 5);
  EXPECT_EQ(s.code(1, 2), '3');
  EXPECT_EQ(s.attribute_at(1, 2), 0xFF01 + 3 * 0x20);
  EXPECT_EQ(s.code(0, 2), '2');  // outside the rectangle
  EXPECT_EQ(s.code(3, 2), '2');
  EXPECT_EQ(s.code(1, 5), ' ');
  EXPECT_EQ(s.attribute_at(1, 5), 0xFF01 + 5 * 0x20);  // attributes stay
  // Row 2 held '3' after the scroll up, so that digit returns to row 3 and row 2 is blanked.
  s.ScrollDown(1, 2, 2, 5);
  EXPECT_EQ(s.code(1, 3), '3');
  EXPECT_EQ(s.code(1, 2), ' ');
}

TEST(TextScreenTest, ConsoleSequences) {
  TextScreen s;
  s.PutText(0, 0, "junk", DisplayCodeTables{});
  s.ConsoleWrite("\x1b[>5h");
  EXPECT_FALSE(s.cursor_visible());
  s.ConsoleWrite("\x1b[>1h\x1b[>1l");  // the guide line: nothing
  s.ConsoleWrite("\x1b[12;34H");
  EXPECT_EQ(s.cursor_row(), 11);
  EXPECT_EQ(s.cursor_column(), 33);
  // 'a' and 'b' land in columns 33 and 34, and two backspaces return to 33. 'X' replaces 'a' while
  // 'b' stays, since a backspace does not erase.
  s.ConsoleWrite("ab\b\bX");
  EXPECT_EQ(s.code(33, 11), 'X');
  EXPECT_EQ(s.code(34, 11), 'b');
  s.ConsoleWrite("\x1b[>5l");
  EXPECT_TRUE(s.cursor_visible());
  s.ConsoleWrite("\x1b[2J");
  EXPECT_EQ(s.code(0, 0), ' ');
  EXPECT_EQ(s.code(33, 11), ' ');
}

TEST(TextScreenTest, ConsoleTextShowsControlBytesAndNeverObeysThem) {
  TextScreen s;
  s.PutText(0, 0, "keep", DisplayCodeTables{});
  s.MoveCursor(3, 0);
  // A clear, a cursor move, a backspace and a line end inside the text.
  s.ConsoleText("a\x1b[2J\x1b[1;1Hb\bc\r\nd");
  EXPECT_EQ(s.code(0, 0), 'k');  // nothing cleared
  std::string shown;
  for (int c = 0; c < 17; ++c) shown += static_cast<char>(s.code(c, 3));
  EXPECT_EQ(shown, "a\x1b[2J\x1b[1;1Hb\bc\r\nd");
  EXPECT_EQ(s.cursor_row(), 3);
  EXPECT_EQ(s.cursor_column(), 17);
  EXPECT_EQ(s.attribute_at(1, 3), kClearedAttribute);
}

TEST(TextScreenTest, ConsoleTextTabsAndTheEndOfTheRow) {
  TextScreen s;
  s.MoveCursor(2, 0);
  // The TAB fills columns 2 to 7, and 'c' goes to the stop at 8.
  s.ConsoleText("ab\tc");
  EXPECT_EQ(s.code(2, 2), ' ');
  EXPECT_EQ(s.code(8, 2), 'c');
  // A full row leaves the cursor on it, so the next line end moves one row.
  s.MoveCursor(4, 0);
  // 'y' takes column 79 and fills the row, so 'z' is dropped instead of wrapping or replacing it.
  s.ConsoleText(std::string(79, 'x') + "yz");
  EXPECT_EQ(s.code(79, 4), 'y');
  EXPECT_EQ(s.code(0, 5), ' ');
  EXPECT_EQ(s.cursor_row(), 4);
  s.ConsoleWrite("\r\n");
  EXPECT_EQ(s.cursor_row(), 5);
  // A double-width character that would pass column 79 is not written, nor
  // is a TAB past the last stop.
  s.MoveCursor(6, 0);
  s.ConsoleText(std::string(79, 'x') + "\x82\xA0");
  EXPECT_EQ(s.code(79, 6), ' ');
  s.MoveCursor(7, 76);
  // From column 76 the next stop is 80, the row's end. Four cells are blanked and the text ends
  // before 'q'.
  s.ConsoleText("\tq");
  EXPECT_EQ(s.code(79, 7), ' ');
  EXPECT_EQ(s.code(0, 8), ' ');
  // Console lines never scroll the screen from the row above the last.
  s.PutText(0, 0, "top", DisplayCodeTables{});
  s.MoveCursor(s.last_row() - 1, 0);
  // Exactly 80 characters fill the row without moving on, so the line end after them only reaches
  // the last row. An extra wrap would make it scroll "top" away.
  s.ConsoleText(std::string(80, 'w'));
  s.ConsoleWrite("\r\n");
  EXPECT_EQ(s.code(0, 0), 't');
}

TEST(TextScreenTest, ShiftJisToJis) {
  struct Case {
    // The pairs sit on the edges of the conversion: the first trail byte, the step to the second
    // JIS row at trail 9Fh, and the jump in lead bytes, where 9Fh FCh and E0h 40h are neighbours,
    // 5E7Eh and 5F21h.
    unsigned char lead, trail;
    uint16_t jis;
  } cases[] = {{0x81, 0x40, 0x2121}, {0x82, 0xA0, 0x2422}, {0x88, 0x9F, 0x3021},
               {0x9F, 0xFC, 0x5E7E}, {0xE0, 0x40, 0x5F21}, {0xEA, 0xA4, 0x7426}};
  for (const Case& c : cases) EXPECT_EQ(ShiftJisToJis(c.lead, c.trail), c.jis) << std::hex << c.jis;
}

}  // namespace
}  // namespace tavi
