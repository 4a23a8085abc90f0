#include "screen/screen.h"

#include <algorithm>
#include <string>

#include "screen/terminal_session.h"

namespace tavi {

namespace {

constexpr uint8_t kTopLeft = 0x9C;
constexpr uint8_t kTopRight = 0x9D;
constexpr uint8_t kBottomLeft = 0x9E;
constexpr uint8_t kBottomRight = 0x9F;
constexpr uint8_t kHorizontal = 0x95;
constexpr uint8_t kVertical = 0x96;

static_assert(kCreditText.size() == 32);

// One border row: a space, the left piece, w fill codes, the right piece, a
// space, starting one column left of the box.
void BorderRow(TextScreen& cells, int row, int left, int w, uint16_t l, uint16_t fill,
               uint16_t r) {
  int p = row * kColumns + left - 1;
  cells.SetCode(p++, kBlankCode);
  cells.SetCode(p++, l);
  for (int i = 0; i < w; ++i) cells.SetCode(p++, fill);
  cells.SetCode(p++, r);
  cells.SetCode(p, kBlankCode);
}

}  // namespace

void SetAttribute(Screen& screen, uint16_t attribute) {
  screen.state.cells.SetAttribute(attribute);
}

void PutText(Screen& screen, int column, int row, std::string_view text) {
  screen.state.cells.PutText(column, row, text, screen.state.codes);
}

void DrawBox(Screen& screen, int left, int top, int right, int bottom) {
  TextScreen& cells = screen.state.cells;
  int w = right - left - 1;
  int n = bottom - top - 1;
  BorderRow(cells, top, left, w, kTopLeft, kHorizontal, kTopRight);
  for (int i = 1; i <= n; ++i) BorderRow(cells, top + i, left, w, kVertical, kBlankCode, kVertical);
  BorderRow(cells, bottom, left, w, kBottomLeft, kHorizontal, kBottomRight);
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column)
      cells.SetCellAttribute(row * kColumns + column, screen.settings.window);
}

void ScrollUp(Screen& screen, int left, int top, int right, int bottom) {
  screen.state.cells.ScrollUp(left, top, right, bottom);
}

void ScrollDown(Screen& screen, int left, int top, int right, int bottom) {
  screen.state.cells.ScrollDown(left, top, right, bottom);
}

uint16_t StatusAttribute(const Screen& screen) {
  return screen.state.status_attribute != 0 ? screen.state.status_attribute
                                            : screen.settings.signalsafe;
}

void DrawFrame(Screen& screen, std::string_view title) {
  // A full draw: no message box stands on the screen any more.
  screen.state.shown_popup.reset();
  int last = ReadLastRow(screen);
  DrawBox(screen, 1, 0, 78, last);
  SetAttribute(screen, screen.settings.window);
  PutText(screen, 45, last, kCreditText);
  std::string_view banner = kVersionBanner;
  SetAttribute(screen, StatusAttribute(screen));
  PutText(screen, 77 - static_cast<int>(banner.size()), 0, banner);
  title = title.substr(0, title.find('\0'));
  if (!title.empty()) {
    SetAttribute(screen, screen.settings.title);
    PutText(screen, 3, 0, " ");
    PutText(screen, 4, 0, title);
    PutText(screen, 4 + static_cast<int>(title.size()), 0, " ");
  }
}

void ShowReading(Screen& screen) {
  SetAttribute(screen, 0xFF83);
  PutText(screen, 70, ReadLastRow(screen), "読み込み中");
  Present(screen);
}

int ReadLastRow(Screen& screen) {
  ScreenState& s = screen.state;
  if (EnsureTerminal(screen)) {
    int rows = std::max(s.terminal->Rows(), kMinimumRows);
    if (rows != s.cells.rows()) s.cells.Resize(rows);
  }
  return s.cells.last_row();
}

void ConsoleWrite(Screen& screen, std::string_view bytes) {
  screen.state.cells.ConsoleWrite(bytes);
}

void MoveCursor(Screen& screen, int row, int column) { screen.state.cells.MoveCursor(row, column); }

void ConsoleLine(Screen& screen, std::string_view text) {
  // The text is shown, never obeyed: it may come from a capture log.
  screen.state.cells.ConsoleText(text.substr(0, text.find('\0')));
  ConsoleWrite(screen, "\r\n");
}

void DetectLineMode(Screen& screen) {
  // No extended-line BIOS answers on a terminal: mode 0, and the raster
  // height of the plain line modes.
  screen.state.line_mode = 0;
  int last = ReadLastRow(screen);
  screen.state.raster_height = last == 19 ? 20 : 16;
}

void SetInsertCursor(Screen& screen) {
  screen.state.cells.SetCursorShape(platform::CursorShape::kInsert);
}

void SetOverwriteCursor(Screen& screen) {
  screen.state.cells.SetCursorShape(platform::CursorShape::kOverwrite);
}

// The terminal's line count belongs to the terminal; there is no line-mode
// word to keep. The cursor shape is the one thing the program changes, and
// the terminal puts it back when it is released.
void SaveLineMode(Screen& screen) {
  screen.state.cells.SetCursorShape(platform::CursorShape::kDefault);
}

void RestoreLineMode(Screen& screen) {
  screen.state.cells.SetCursorShape(platform::CursorShape::kDefault);
}

void Present(Screen& screen) {
  if (EnsureTerminal(screen)) screen.state.terminal->Present(screen.state.cells.Grid());
}

}  // namespace tavi
