#include "screen/screen.h"

#include <algorithm>
#include <string>

#include "screen/terminal_session.h"
#include "startup/options.h"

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

void SetAttribute(App& app, uint16_t attribute) { app.screen.cells.SetAttribute(attribute); }

void PutText(App& app, int column, int row, std::string_view text) {
  app.screen.cells.PutText(column, row, text, app.screen.codes);
}

void DrawBox(App& app, int left, int top, int right, int bottom) {
  TextScreen& cells = app.screen.cells;
  int w = right - left - 1;
  int n = bottom - top - 1;
  BorderRow(cells, top, left, w, kTopLeft, kHorizontal, kTopRight);
  for (int i = 1; i <= n; ++i) BorderRow(cells, top + i, left, w, kVertical, kBlankCode, kVertical);
  BorderRow(cells, bottom, left, w, kBottomLeft, kHorizontal, kBottomRight);
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column)
      cells.SetCellAttribute(row * kColumns + column, app.settings.window);
}

void ScrollUp(App& app, int left, int top, int right, int bottom) {
  app.screen.cells.ScrollUp(left, top, right, bottom);
}

void ScrollDown(App& app, int left, int top, int right, int bottom) {
  app.screen.cells.ScrollDown(left, top, right, bottom);
}

uint16_t StatusAttribute(const App& app) {
  return app.screen.status_attribute != 0 ? app.screen.status_attribute : app.settings.signalsafe;
}

void DrawFrame(App& app, std::string_view title) {
  int last = ReadLastRow(app);
  DrawBox(app, 1, 0, 78, last);
  SetAttribute(app, app.settings.window);
  PutText(app, 45, last, kCreditText);
  std::string_view banner = kVersionBanner;
  SetAttribute(app, StatusAttribute(app));
  PutText(app, 77 - static_cast<int>(banner.size()), 0, banner);
  title = title.substr(0, title.find('\0'));
  if (!title.empty()) {
    SetAttribute(app, app.settings.title);
    PutText(app, 3, 0, " ");
    PutText(app, 4, 0, title);
    PutText(app, 4 + static_cast<int>(title.size()), 0, " ");
  }
}

void ShowReading(App& app) {
  SetAttribute(app, 0xFF83);
  PutText(app, 70, ReadLastRow(app), "読み込み中");
  Present(app);
}

int ReadLastRow(App& app) {
  ScreenState& s = app.screen;
  if (EnsureTerminal(app)) {
    int rows = std::max(s.terminal->Rows(), kMinimumRows);
    if (rows != s.cells.rows()) s.cells.Resize(rows);
  }
  return s.cells.last_row();
}

void ConsoleWrite(App& app, std::string_view bytes) { app.screen.cells.ConsoleWrite(bytes); }

void MoveCursor(App& app, int row, int column) { app.screen.cells.MoveCursor(row, column); }

void ConsoleLine(App& app, std::string_view text) {
  ConsoleWrite(app, text.substr(0, text.find('\0')));
  ConsoleWrite(app, "\r\n");
}

void DetectLineMode(App& app) {
  // No extended-line BIOS answers on a terminal: mode 0, and the raster
  // height of the plain line modes.
  app.screen.line_mode = 0;
  int last = ReadLastRow(app);
  app.screen.raster_height = last == 19 ? 20 : 16;
}

void SetInsertCursor(App& app) { app.screen.cells.SetCursorShape(platform::CursorShape::kInsert); }

void SetOverwriteCursor(App& app) {
  app.screen.cells.SetCursorShape(platform::CursorShape::kOverwrite);
}

// The terminal's line count belongs to the terminal; there is no line-mode
// word to keep. The cursor shape is the one thing the program changes, and
// the terminal puts it back when it is released.
void SaveLineMode(App& app) { app.screen.cells.SetCursorShape(platform::CursorShape::kDefault); }

void RestoreLineMode(App& app) {
  app.screen.cells.SetCursorShape(platform::CursorShape::kDefault);
}

void Present(App& app) {
  if (EnsureTerminal(app)) app.screen.terminal->Present(app.screen.cells.Grid());
}

}  // namespace tavi
