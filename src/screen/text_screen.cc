/*
 * Keeps the screen as two parallel arrays of codes and attributes, addressed by row * 80 + column.
 * PutText translates through the display-code tables and uses the current attribute at a given
 * position. The console functions skip the tables, write at the cursor and use the cleared
 * attribute. Both routes store characters through Put, which drops cells outside the grid, and
 * Grid hands the result to a terminal.
 */
#include "screen/text_screen.h"

#include <algorithm>

#include "sjis/sjis.h"

namespace tavi {

namespace {

// A JIS code as the word of its left cell.
uint16_t JisCell(uint16_t jis) {
  uint8_t first = static_cast<uint8_t>((jis >> 8) - 0x20);
  return static_cast<uint16_t>(((jis & 0xFF) << 8) | first);
}

constexpr bool InHalfWidthRows(uint16_t jis) { return jis >= 0x2921 && jis <= 0x2A84; }

}  // namespace

// One lead byte covers two JIS rows, and the trail byte picks between them. For 82h A0h, j1 starts
// at 23h, the trail is at least 9Fh so it becomes 24h, and A0h - 7Eh gives 22h: 2422h.
uint16_t ShiftJisToJis(unsigned char lead, unsigned char trail) {
  // Closes the gap between lead bytes 9Fh and E0h, so that E0h follows directly on 9Fh.
  int s1 = lead >= 0xE0 ? lead - 0x40 : lead;
  int j1 = (s1 - 0x81) * 2 + 0x21;
  int j2;
  if (trail >= 0x9F) {
    ++j1;
    j2 = trail - 0x7E;
  } else {
    // 7Fh is not a trail byte, so the values above it are shifted down by one more.
    j2 = trail - (trail >= 0x80 ? 0x20 : 0x1F);
  }
  return static_cast<uint16_t>(((j1 & 0xFF) << 8) | (j2 & 0xFF));
}

TextScreen::TextScreen(int rows) : rows_(0) { Resize(rows); }

// The width is fixed, so growing or shrinking the arrays at their end leaves the index of the
// remaining cells unchanged. At least one row is kept, which gives the cursor a valid place.
void TextScreen::Resize(int rows) {
  rows = std::max(rows, 1);
  codes_.resize(static_cast<size_t>(rows) * kColumns, kBlankCode);
  attributes_.resize(static_cast<size_t>(rows) * kColumns, kClearedAttribute);
  rows_ = rows;
  cursor_row_ = std::min(cursor_row_, rows_ - 1);
}

void TextScreen::SetCode(int cell, uint16_t code) {
  if (InRange(cell)) codes_[cell] = code;
}

void TextScreen::SetCellAttribute(int cell, uint16_t attribute) {
  if (InRange(cell)) attributes_[cell] = attribute;
}

void TextScreen::Put(int cell, uint16_t code, uint16_t attribute) {
  if (!InRange(cell)) return;
  codes_[cell] = code;
  attributes_[cell] = attribute;
}

int TextScreen::PutAnk(int p, uint16_t code, uint16_t attribute) {
  if (code != 0x09) {
    Put(p, code, attribute);
    return p + 1;
  }
  int column = ((p % kColumns) + kColumns) % kColumns;
  // From column 3 this is 5 cells on, from column 0 a full 8. As 80 is a multiple of 8, a TAB ends
  // at the row's edge at the latest.
  int stop = p + (8 - column % 8);
  for (; p < stop; ++p) Put(p, kBlankCode, attribute_);
  return p;
}

void TextScreen::PutText(int column, int row, std::string_view text,
                         const DisplayCodeTables& tables) {
  int p = Index(column, row);
  size_t i = 0;
  while (i < text.size() && text[i] != '\0' && p < rows_ * kColumns) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    bool pair = sjis::IsLeadByte(b) && i + 1 < text.size() && text[i + 1] != '\0';
    if (!pair) {
      // A lead byte without its trail byte is shown as the single byte it is,
      // rather than swallowing the end of the text.
      uint16_t e = tables.single[b];
      if (e >= 0x100) {
        // A table entry of 100h or more is a JIS code shown in one cell. This is JisCell's layout
        // by another way: 2422h gives 0422h, then 2204h with the bytes swapped.
        uint16_t v = static_cast<uint16_t>(e - 0x2000);
        Put(p++, static_cast<uint16_t>((v << 8) | (v >> 8)), attribute_);
      } else {
        p = PutAnk(p, e, attribute_);
      }
      ++i;
      continue;
    }
    uint16_t c = ShiftJisToJis(b, static_cast<unsigned char>(text[i + 1]));
    i += 2;
    Translation t = tables.Translate(c);
    uint16_t code = t.code;
    // Results in this range stand for a single-byte character, so 2041h becomes 41h and takes one
    // cell.
    if (code >= 0x2000 && code <= 0x20FF) code -= 0x2000;
    uint16_t attribute = CellAttribute(attribute_, t.attribute);
    if (code < 0x100) {
      p = PutAnk(p, code, attribute);
    } else if (InHalfWidthRows(c)) {
      Put(p++, JisCell(code), attribute);
    } else {
      uint16_t left = JisCell(code);
      Put(p++, left, attribute);
      Put(p++, static_cast<uint16_t>(left | 0x8000), attribute);
    }
  }
}

void TextScreen::ScrollUp(int left, int top, int right, int bottom) {
  // Rows are copied from the top down, so a row is read before it is overwritten. The freed bottom
  // row gets blank codes but keeps its attributes.
  for (int r = top; r < bottom; ++r) {
    for (int c = left; c <= right; ++c) {
      int to = Index(c, r), from = Index(c, r + 1);
      if (!InRange(to) || !InRange(from)) continue;
      codes_[to] = codes_[from];
      attributes_[to] = attributes_[from];
    }
  }
  for (int c = left; c <= right; ++c) SetCode(Index(c, bottom), kBlankCode);
}

void TextScreen::ScrollDown(int left, int top, int right, int bottom) {
  // The reverse order of ScrollUp, for the same reason: going top down would repeat the top row
  // all the way.
  for (int r = bottom; r > top; --r) {
    for (int c = left; c <= right; ++c) {
      int to = Index(c, r), from = Index(c, r - 1);
      if (!InRange(to) || !InRange(from)) continue;
      codes_[to] = codes_[from];
      attributes_[to] = attributes_[from];
    }
  }
  for (int c = left; c <= right; ++c) SetCode(Index(c, top), kBlankCode);
}

// The current attribute and the cursor's visibility and shape are left as they were.
void TextScreen::Clear() {
  std::fill(codes_.begin(), codes_.end(), kBlankCode);
  std::fill(attributes_.begin(), attributes_.end(), kClearedAttribute);
  cursor_row_ = 0;
  cursor_column_ = 0;
}

void TextScreen::MoveCursor(int row, int column) {
  cursor_row_ = std::clamp(row, 0, rows_ - 1);
  cursor_column_ = std::clamp(column, 0, kColumns - 1);
}

// The grid points into the arrays and owns nothing, so it must not be used after a Resize, which
// may move them.
platform::CellGrid TextScreen::Grid() const {
  platform::CellGrid grid;
  grid.rows = rows_;
  grid.codes = codes_.data();
  grid.attributes = attributes_.data();
  grid.cursor_row = cursor_row_;
  grid.cursor_column = cursor_column_;
  grid.cursor_visible = cursor_visible_;
  grid.cursor_shape = cursor_shape_;
  return grid;
}

// Parses one "\e[...x" sequence at the start of bytes and acts on the ones
// the console knows; returns the bytes it took.
int TextScreen::ConsoleSequence(std::string_view bytes) {
  // Only the escape byte is taken here; what follows it is then handled as ordinary input.
  if (bytes.size() < 2 || bytes[1] != '[') return 1;
  size_t i = 2;
  bool private_mode = i < bytes.size() && bytes[i] == '>';
  if (private_mode) ++i;
  // -1 marks a parameter that was not given.
  int params[2] = {-1, -1};
  int count = 0;
  while (i < bytes.size()) {
    char ch = bytes[i];
    if (ch >= '0' && ch <= '9') {
      if (count == 0) count = 1;
      int& p = params[count - 1];
      p = (p < 0 ? 0 : p) * 10 + (ch - '0');
      // The cap keeps a long run of digits from overflowing.
      if (p > 999) p = 999;
    } else if (ch == ';') {
      if (count == 0) count = 1;
      if (count < 2) ++count;
    } else {
      break;
    }
    ++i;
  }
  // A sequence cut off by the end of the bytes is dropped whole; nothing is remembered for the
  // next call.
  if (i >= bytes.size()) return static_cast<int>(i);
  char final = bytes[i];
  if (final == 'J' && params[0] == 2) {
    Clear();
  } else if (final == 'H' || final == 'f') {
    // Parameters count from 1, and a missing or zero one means 1: "12;34H" goes to row 11, column
    // 33.
    int row = params[0] > 0 ? params[0] : 1;
    int column = params[1] > 0 ? params[1] : 1;
    MoveCursor(row - 1, column - 1);
  } else if (private_mode && params[0] == 5 && (final == 'h' || final == 'l')) {
    cursor_visible_ = final == 'l';
  }
  // "\e[>1h" and "\e[>1l" switch the function-key guide line, which a
  // terminal does not have.
  return static_cast<int>(i + 1);
}

void TextScreen::ConsoleNewLine() {
  cursor_column_ = 0;
  if (cursor_row_ < rows_ - 1) {
    ++cursor_row_;
  } else {
    ScrollUp(0, 0, kColumns - 1, rows_ - 1);
    // ScrollUp leaves the freed row's attributes alone, so they are reset here.
    for (int c = 0; c < kColumns; ++c) SetCellAttribute(Index(c, rows_ - 1), kClearedAttribute);
  }
}

void TextScreen::ConsoleCharacter(std::string_view bytes, size_t& i, bool wrap) {
  unsigned char b = static_cast<unsigned char>(bytes[i]);
  int p = Index(cursor_column_, cursor_row_);
  int width = 1;
  if (sjis::IsLeadByte(b) && i + 1 < bytes.size()) {
    uint16_t jis = ShiftJisToJis(b, static_cast<unsigned char>(bytes[i + 1]));
    i += 2;
    if (InHalfWidthRows(jis)) {
      Put(p, JisCell(jis), kClearedAttribute);
    } else {
      Put(p, JisCell(jis), kClearedAttribute);
      Put(p + 1, static_cast<uint16_t>(JisCell(jis) | 0x8000), kClearedAttribute);
      width = 2;
    }
  } else {
    Put(p, b, kClearedAttribute);
    ++i;
  }
  cursor_column_ += width;
  if (cursor_column_ >= kColumns) {
    if (wrap) ConsoleNewLine();
    else cursor_column_ = kColumns - 1;
  }
}

void TextScreen::ConsoleText(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    int room = kColumns - cursor_column_;
    if (bytes[i] == '\t') {
      int stop = std::min((cursor_column_ / 8 + 1) * 8, kColumns);
      for (int c = cursor_column_; c < stop; ++c)
        Put(Index(c, cursor_row_), kBlankCode, kClearedAttribute);
      cursor_column_ = std::min(stop, kColumns - 1);
      ++i;
      // The cursor can't stand at column 80, so it was put on 79. Going on would overwrite that
      // cell.
      if (stop == kColumns) return;
      continue;
    }
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    bool two_cells = sjis::IsLeadByte(b) && i + 1 < bytes.size() &&
                     !InHalfWidthRows(ShiftJisToJis(b, static_cast<unsigned char>(bytes[i + 1])));
    int width = two_cells ? 2 : 1;
    // A two-cell character with one column left is not split; the text ends before it.
    if (width > room) return;
    ConsoleCharacter(bytes, i, false);
    // The row is full and the cursor was held at column 79, where another character would replace
    // the last one.
    if (width == room) return;
  }
}

void TextScreen::ConsoleWrite(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    char b = bytes[i];
    switch (b) {
      case '\x1b':
        // At least one byte is taken, so the loop moves on even for a lone escape.
        i += ConsoleSequence(bytes.substr(i));
        break;
      case '\b':
        // Moves without erasing, and stays in column 0 rather than going back a row.
        if (cursor_column_ > 0) --cursor_column_;
        ++i;
        break;
      case '\r':
        cursor_column_ = 0;
        ++i;
        break;
      case '\n':
        ConsoleNewLine();
        ++i;
        break;
      case '\0':
        ++i;
        break;
      default:
        // Other control bytes, TAB included, are stored as cells here.
        ConsoleCharacter(bytes, i, true);
    }
  }
}

}  // namespace tavi
