#include "platform/cell_glyphs.h"

#include <iconv.h>

#include <array>

namespace tavi::platform {

namespace {

// The PC-9801 character ROM's graphic codes 80h-9Fh and E0h-FFh. Kanji in the
// ROM's E0h row take two columns on a terminal and so have no one-cell glyph.
constexpr std::array<char32_t, 32> kGraphics80 = {
    kPlaceholder, U'▁', U'▂', U'▃', U'▄', U'▅', U'▆', U'▇',  // 80
    U'█', U'▏', U'▎', U'▍', U'▌', U'▋', U'▊', U'▉',          // 88
    U'┼', U'┴', U'┬', U'┤', U'├', U'─', U'│', U'▔',          // 90
    U'▕', U'╭', U'╮', U'╰', U'┌', U'┐', U'└', U'┘',          // 98
};
constexpr std::array<char32_t, 32> kGraphicsE0 = {
    U'═', U'╞', U'╪', U'╡', U'◢', U'◣', U'◥', U'◤',          // E0
    U'♠', U'♥', U'♦', U'♣', U'●', U'○', U'╱', U'╲',          // E8
    U'╳', kPlaceholder, kPlaceholder, kPlaceholder,          // F0
    kPlaceholder, kPlaceholder, kPlaceholder, kPlaceholder,  // F4
    kPlaceholder, kPlaceholder, kPlaceholder, kPlaceholder,  // F8
    U'\\', kPlaceholder, kPlaceholder, kPlaceholder,         // FC
};

// Two separate markers let a failed lookup be remembered as well, so iconv is not asked again for
// it.
constexpr char32_t kNotLookedUp = 0;
constexpr char32_t kNoGlyph = 0xFFFFFFFF;

// True for a left half: bit 15 is what sets a right half apart.
bool IsJisCell(uint16_t code) { return (code >> 8) != 0 && (code & 0x8000) == 0; }

bool IsHalfWidthCell(uint16_t code) {
  uint8_t low = code & 0xFF, high = code >> 8;
  return (low == 0x09 || low == 0x0A) && high >= 0x21;
}

char32_t HalfWidth(uint16_t code) {
  uint8_t low = code & 0xFF, high = code >> 8;
  if (low == 0x09) return high <= 0x7E ? char32_t{high} : kPlaceholder;
  // Cell 0x310A has high byte 0x31, which gives kana 0xB1 and so U+FF71.
  unsigned kana = high + 0x80u;
  return kana >= 0xA1 && kana <= 0xDF ? char32_t{0xFF61 + (kana - 0xA1)} : kPlaceholder;
}

// A cell's JIS code: the low byte holds the first JIS byte - 20h.
uint16_t JisOf(uint16_t cell) {
  // Cell 0x2204 gives 0x2422. Its right half 0xA204 gives the same code, since the mask drops bit
  // 15.
  return static_cast<uint16_t>((((cell & 0xFF) + 0x20) & 0xFF) << 8 | ((cell >> 8) & 0x7F));
}

}  // namespace

// Each byte after the first carries six bits: U+3042 becomes E3 81 82.
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

char32_t AnkGlyph(uint8_t code) {
  if (code < 0x20) return 0x2400 + code;  // the control pictures
  if (code < 0x7F) return code;
  if (code == 0x7F) return 0x2421;
  if (code < 0xA0) return kGraphics80[code - 0x80];
  if (code == 0xA0) return kPlaceholder;
  if (code < 0xE0) return 0xFF61 + (code - 0xA1);
  return kGraphicsE0[code - 0xE0];
}

CellGlyphs::CellGlyphs() : jis_cache_(0x10000, kNotLookedUp) {}

char32_t CellGlyphs::Jis(uint16_t jis) {
  char32_t& cached = jis_cache_[jis];
  if (cached != kNotLookedUp) return cached;
  // Set before the checks, so that every early return leaves the miss in the cache.
  cached = kNoGlyph;
  int j1 = jis >> 8, j2 = jis & 0xFF;
  if (j1 < 0x21 || j1 > 0x9E || j2 < 0x21 || j2 > 0x7E) return cached;
  // JIS row/cell to Shift-JIS, then CP932 to Unicode.
  unsigned char sjis[2];
  // Two JIS rows share one lead byte. 0x2422, an even row, becomes 82 A0; 0x2D21, an odd row,
  // becomes 87 40. In odd rows the offset grows by one from 0x60 on, because 0x7F is not a
  // Shift-JIS trail byte.
  sjis[0] = static_cast<unsigned char>(((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0));
  sjis[1] = static_cast<unsigned char>(j2 + ((j1 & 1) ? (j2 >= 0x60 ? 0x20 : 0x1F) : 0x7E));
  iconv_t cd = iconv_open("UTF-32LE", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return cached;
  char* in = reinterpret_cast<char*>(sjis);
  size_t in_left = 2;
  unsigned char out[8];
  char* out_ptr = reinterpret_cast<char*>(out);
  size_t out_left = sizeof out;
  // Exactly four bytes written means a single code point; a longer result counts as no glyph.
  if (iconv(cd, &in, &in_left, &out_ptr, &out_left) != static_cast<size_t>(-1) &&
      out_left == sizeof out - 4) {
    cached = out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
  }
  iconv_close(cd);
  return cached;
}

namespace {

// Half of a two-cell character whose other half was written over (a popup's
// edge over a line of kanji): nothing of it can be shown, so a blank, as the
// console shows it.
constexpr Glyph kHalfCovered{U' ', 1};

}  // namespace

Glyph CellGlyphs::At(const CellGrid& grid, int row, int column) {
  const uint16_t* line = grid.codes + row * CellGrid::kColumns;
  uint16_t code = line[column];
  if ((code >> 8) == 0) return {AnkGlyph(static_cast<uint8_t>(code)), 1};
  if (IsHalfWidthCell(code)) return {HalfWidth(code), 1};
  if (code & 0x8000) {
    // A right half belongs to a character only when its left half is there.
    bool paired = column > 0 && line[column - 1] == (code & 0x7FFF) && IsJisCell(line[column - 1]) &&
                  !IsHalfWidthCell(line[column - 1]);
    if (!paired) return kHalfCovered;
    return Jis(JisOf(code)) != kNoGlyph ? Glyph{0, 0} : Glyph{kPlaceholder, 1};
  }
  char32_t ch = Jis(JisOf(code));
  bool has_right = column + 1 < CellGrid::kColumns && line[column + 1] == (code | 0x8000);
  if (ch == kNoGlyph) return {kPlaceholder, 1};
  if (has_right) return {ch, 2};
  // One cell of a two-cell character: only narrow forms fit.
  return (ch < 0x80 || (ch >= 0xFF61 && ch <= 0xFF9F)) ? Glyph{ch, 1} : kHalfCovered;
}

std::string CellGlyphs::RowText(const CellGrid& grid, int row, int first, int count) {
  std::string text;
  // Stops at the edge of the grid, so a large count does not run into the next row.
  int end = first + count < CellGrid::kColumns ? first + count : CellGrid::kColumns;
  for (int column = first; column < end; ++column) {
    Glyph g = At(grid, row, column);
    if (g.width == 0) continue;
    bool visible = grid.attributes[row * CellGrid::kColumns + column] & 1;
    if (!visible) {
      // The left cell's attribute decides for the whole character, so a hidden wide one leaves two
      // spaces and the columns after it stay in line.
      text.append(static_cast<size_t>(g.width), ' ');
    } else {
      AppendUtf8(text, g.ch);
    }
  }
  return text;
}

}  // namespace tavi::platform
