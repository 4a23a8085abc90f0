/*
 * Checks how screen cells become terminal text, by filling one row of codes and attributes and
 * reading it back through RowText. The single-byte codes are also swept directly through AnkGlyph.
 */
#include "platform/cell_glyphs.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/utf8_literal.h"

namespace tavi::platform {
namespace {

struct Row {
  std::vector<uint16_t> codes = std::vector<uint16_t>(80, 0x20);
  std::vector<uint16_t> attributes = std::vector<uint16_t>(80, 0xE1);
  // The grid points into this Row's vectors, so the Row must outlive it.
  CellGrid Grid() {
    CellGrid g;
    g.rows = 1;
    g.codes = codes.data();
    g.attributes = attributes.data();
    return g;
  }
};

// Cell 0x2204 gives JIS 2422h: low byte 04h + 20h, then high byte 22h. 0xA204 is the same code
// with bit 15 set, a right half that adds no text.
TEST(CellGlyphsTest, CellsAsText) {
  struct Case {
    const char* name;
    std::vector<uint16_t> cells;
    std::u8string text;
  } cases[] = {
      {"ascii", {'A', '~'}, u8"A~"},
      {"half-width kana byte", {0xB1, 0xDF}, u8"ｱﾟ"},
      {"line drawing", {0x9C, 0x95, 0x9D, 0x96, 0x9E, 0x9F}, u8"┌─┐│└┘"},
      {"control bytes", {0x1B, '[', '2', 'J', 0x07, 0x00, 0x7F}, u8"␛[2J␇␀␡"},
      {"two-cell character", {0x2204, 0xA204}, u8"あ"},
      {"NEC row 13", {0x210D, 0xA10D}, u8"①"},
      // Half of a character, the other half covered (a popup's border over
      // a line of kanji), is a blank, not a replacement character.
      {"right half alone", {'x', 0xA204}, u8"x "},
      {"left half alone", {0x2204, 'x'}, u8" x"},
      {"halves of two characters", {0x2204, 0xA206}, u8"  "},
      {"half-width rows", {0x4109, 0x310A}, u8"Aｱ"},
      {"unassigned JIS code", {0x2F0F, 0xAF0F}, u8"\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    Row row;
    std::copy(c.cells.begin(), c.cells.end(), row.codes.begin());
    CellGlyphs glyphs;
    // Stopping at the case's own cells keeps the row's blank padding out of the text.
    std::string text = glyphs.RowText(row.Grid(), 0, 0, static_cast<int>(c.cells.size()));
    EXPECT_EQ(text, Utf8(c.text)) << c.name;
  }
}

TEST(CellGlyphsTest, InvisibleCellsAreBlank) {
  Row row;
  row.codes[0] = 'a';
  row.codes[1] = 0x2204;
  row.codes[2] = 0xA204;
  // Cell 2 stays visible, yet adds nothing: its width is 0, so it is skipped before its attribute
  // is read. The spaces are 1 + 2 + 0 + 1.
  row.attributes[0] = row.attributes[1] = 0xE0;  // visible bit off
  CellGlyphs glyphs;
  EXPECT_EQ(glyphs.RowText(row.Grid(), 0, 0, 4), "    ");
}

TEST(CellGlyphsTest, EveryAnkCodeHasAPrintableGlyph) {
  // An int counter, since a uint8_t would wrap before 256 and never end the loop.
  for (int code = 0; code < 256; ++code) {
    char32_t ch = AnkGlyph(static_cast<uint8_t>(code));
    EXPECT_TRUE(ch >= 0x20 && ch != 0x7F && !(ch >= 0x80 && ch < 0xA0)) << code;
  }
}

}  // namespace
}  // namespace tavi::platform
