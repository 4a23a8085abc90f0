// The text screen as a cell model: 80 columns by rows 0..L, a code plane and
// an attribute plane of 16-bit words, the current attribute and the console
// cursor. The model is the truth; a Terminal only shows it.
//
// Cell code words: an ANK character is its code in the low byte; one cell of
// a JIS X 0208 character has the first JIS byte - 20h in the low byte and the
// second in the high byte; the right half of a two-cell character has bit 7
// of the high byte set.
#ifndef TAVI_SCREEN_TEXT_SCREEN_H_
#define TAVI_SCREEN_TEXT_SCREEN_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/terminal.h"
#include "screen/display_codes.h"

namespace tavi {

inline constexpr int kColumns = 80;
inline constexpr int kMinimumRows = 20;
inline constexpr uint16_t kBlankCode = 0x20;
// What a cleared screen holds: white, visible.
inline constexpr uint16_t kClearedAttribute = 0x00E1;

// Converts a Shift-JIS pair to its JIS X 0208 code (first byte high).
uint16_t ShiftJisToJis(unsigned char lead, unsigned char trail);

class TextScreen {
 public:
  explicit TextScreen(int rows = 25);

  int rows() const { return rows_; }
  int last_row() const { return rows_ - 1; }
  // Changes the row count; cells of rows that stay are kept.
  void Resize(int rows);

  uint16_t attribute() const { return attribute_; }
  void SetAttribute(uint16_t attribute) { attribute_ = attribute; }

  // Writes Shift-JIS text from the cell on, through the display-code tables,
  // up to a NUL or the end of the view. Text runs on into the next row;
  // nothing is written past the last cell.
  void PutText(int column, int row, std::string_view text, const DisplayCodeTables& tables);
  void ScrollUp(int left, int top, int right, int bottom);
  void ScrollDown(int left, int top, int right, int bottom);

  // Raw cell access, by linear cell index row * 80 + column.
  uint16_t code(int column, int row) const { return codes_[Index(column, row)]; }
  uint16_t attribute_at(int column, int row) const { return attributes_[Index(column, row)]; }
  void SetCode(int cell, uint16_t code);
  void SetCellAttribute(int cell, uint16_t attribute);

  // The console: escape sequences for cursor and clearing, other bytes
  // written at the cursor without the display-code tables.
  void ConsoleWrite(std::string_view bytes);
  // Writes the bytes at the cursor as characters only: an escape or any
  // other control byte is a cell of its own, never acted on, so text read
  // from a file cannot move the cursor or clear the screen; a TAB goes on
  // to the next tab stop. The text stops at the end of the row, the cursor
  // staying on it.
  void ConsoleText(std::string_view bytes);
  void Clear();
  void MoveCursor(int row, int column);
  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }
  bool cursor_visible() const { return cursor_visible_; }
  void SetCursorShape(platform::CursorShape shape) { cursor_shape_ = shape; }
  platform::CursorShape cursor_shape() const { return cursor_shape_; }

  platform::CellGrid Grid() const;

 private:
  int Index(int column, int row) const { return row * kColumns + column; }
  bool InRange(int cell) const { return cell >= 0 && cell < rows_ * kColumns; }
  void Put(int cell, uint16_t code, uint16_t attribute);
  // Writes an ANK code at p (a TAB becomes spaces to the next tab stop) and
  // returns the position after it.
  int PutAnk(int p, uint16_t code, uint16_t attribute);
  int ConsoleSequence(std::string_view bytes);
  // Writes the character at bytes[i] and advances i and the cursor; at the
  // end of the row the cursor goes on to the next one when `wrap` is set.
  void ConsoleCharacter(std::string_view bytes, size_t& i, bool wrap);
  void ConsoleNewLine();

  int rows_;
  std::vector<uint16_t> codes_;
  std::vector<uint16_t> attributes_;
  uint16_t attribute_ = kClearedAttribute;
  int cursor_row_ = 0;
  int cursor_column_ = 0;
  bool cursor_visible_ = true;
  platform::CursorShape cursor_shape_ = platform::CursorShape::kDefault;
};

}  // namespace tavi

#endif  // TAVI_SCREEN_TEXT_SCREEN_H_
