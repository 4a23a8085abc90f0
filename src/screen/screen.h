// The text screen operations every view uses: the current attribute, text
// and boxes written into the cells, the framed full screen, scrolling a
// rectangle, the console sequences and the cursor shapes. Everything writes
// into the cell model of the screen state; the terminal shows it when the
// program next waits for a key (or on Present).
#ifndef TAVI_SCREEN_SCREEN_H_
#define TAVI_SCREEN_SCREEN_H_

#include <cstdint>
#include <string_view>

#include "screen/screen_state.h"

namespace tavi {

// The credit text in the bottom border of every frame (32 columns).
inline constexpr std::string_view kCreditText = " tavi for Linux terminals  2026 ";
// The version banner in the top border, also the answer to the version option.
inline constexpr const char* kVersionBanner = " TＡVi  0.Z00A ";
// The version as --version prints it, for scripts: "tavi 0.Z00A".
inline constexpr const char* kVersionLine = "tavi 0.Z00A";

void SetAttribute(Screen& screen, uint16_t attribute);
// Writes Shift-JIS text (up to a NUL) from the cell on; it is not clipped at
// column 79 but runs on into the next row.
void PutText(Screen& screen, int column, int row, std::string_view text);
// A bordered box in the `window` colour; needs right >= left + 1 and
// bottom >= top + 2.
void DrawBox(Screen& screen, int left, int top, int right, int bottom);
void ScrollUp(Screen& screen, int left, int top, int right, int bottom);
void ScrollDown(Screen& screen, int left, int top, int right, int bottom);
// The framed full screen with the credit, the version banner and the title.
void DrawFrame(Screen& screen, std::string_view title);
// "読み込み中" in the bottom border while a log is read; shown at once.
void ShowReading(Screen& screen);
// The last row L: the terminal's height - 1 (at least 19); 24 without one.
int ReadLastRow(Screen& screen);
// The attribute of the version banner (see ScreenState::status_attribute).
uint16_t StatusAttribute(const Screen& screen);

// Console output: "\e[2J", "\e[>5h", "\e[>5l", "\e[>1h", "\e[>1l",
// "\e[%.2d;%.2dH" and plain text at the cursor.
void ConsoleWrite(Screen& screen, std::string_view bytes);
// Moves the console cursor (0-based row and column).
void MoveCursor(Screen& screen, int row, int column);
// The characters of a text and then CR LF, at the cursor. Escape and
// control bytes in the text are shown as cells, never acted on; the text
// ends at the end of the row.
void ConsoleLine(Screen& screen, std::string_view text);

void DetectLineMode(Screen& screen);
void SetInsertCursor(Screen& screen);
void SetOverwriteCursor(Screen& screen);
void SaveLineMode(Screen& screen);
void RestoreLineMode(Screen& screen);

// Shows the cell model on the terminal now (nothing without a terminal).
void Present(Screen& screen);

}  // namespace tavi

#endif  // TAVI_SCREEN_SCREEN_H_
