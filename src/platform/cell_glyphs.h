// What a cell of the text screen looks like on a terminal: the Unicode
// character and how many columns it takes. JIS codes go through CP932; the
// PC-9801 single-byte graphic codes through a table; control codes and codes
// without a glyph become visible placeholders, so no control byte from
// captured text ever reaches the terminal.
#ifndef TAVI_PLATFORM_CELL_GLYPHS_H_
#define TAVI_PLATFORM_CELL_GLYPHS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal.h"

namespace tavi::platform {

inline constexpr char32_t kPlaceholder = 0xFFFD;

struct Glyph {
  char32_t ch = ' ';
  int width = 1;  // 0: the right half of the character before it
};

class CellGlyphs {
 public:
  CellGlyphs();

  // The glyph of the cell at row, column; looks at the next cell for the
  // right half of a two-cell character.
  Glyph At(const CellGrid& grid, int row, int column);
  // A row as UTF-8 text (invisible cells as spaces), for tests.
  std::string RowText(const CellGrid& grid, int row, int first = 0,
                      int count = CellGrid::kColumns);

 private:
  char32_t Jis(uint16_t jis);
  std::vector<char32_t> jis_cache_;  // by JIS code; 0 = not looked up yet
};

// A code point as UTF-8.
void AppendUtf8(std::string& out, char32_t ch);
// The glyph of a single-byte (ANK) code.
char32_t AnkGlyph(uint8_t code);

}  // namespace tavi::platform

#endif  // TAVI_PLATFORM_CELL_GLYPHS_H_
