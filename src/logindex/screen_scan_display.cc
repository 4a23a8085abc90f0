/*
 * Shows the progress of a scan on the app's screen and polls the terminal for a key that aborts
 * it. Frames and message lines are presented at once, whereas marks and key polls are thinned out
 * through the counters marks_ and polls_, which DrawFrame leaves running.
 */
#include "logindex/screen_scan_display.h"

#include "screen/keyboard.h"
#include "screen/popups.h"
#include "screen/screen.h"
#include "screen/terminal_session.h"

namespace tavi::logindex {

namespace {
constexpr uint8_t kEscape = 0x1B;
// DEL, the key whose keyboard scan code is 39h, aborts as ESC does.
constexpr uint8_t kDeleteKey = 5;
}

ScreenScanDisplay::ScreenScanDisplay(App& app) : app_(app), last_row_(ReadLastRow(app.screen)) {}

void ScreenScanDisplay::DrawFrame(std::string_view title) {
  last_row_ = ReadLastRow(app_.screen);  // a full draw picks up a resized terminal
  tavi::DrawFrame(app_.screen, title);
  Present(app_.screen);
}

void ScreenScanDisplay::MessageLine(std::string_view text) {
  tavi::MessageLine(app_.screen, text);
  Present(app_.screen);
}

// Takes row before column, while tavi::PutText wants column first. Text between two presents waits
// for the next kPresentMarks-th call, or for a DrawFrame or MessageLine.
void ScreenScanDisplay::PutText(int row, int column, uint16_t attribute, std::string_view text) {
  SetAttribute(app_.screen, attribute);
  tavi::PutText(app_.screen, column, row, text);
  if (++marks_ % kPresentMarks == 0) Present(app_.screen);
}

// Calls skipped by the count still advance it. A key other than ESC or DEL is read and dropped,
// and without a terminal the scan simply goes on.
bool ScreenScanDisplay::AbortKeyPressed() {
  if (polls_++ % kPollLines != 0) return false;
  if (!EnsureTerminal(app_.screen)) return false;
  std::optional<KeyRecord> key = app_.screen_state.terminal->ReadKey(0);
  return key && (key->character == kEscape ||
                 (key->character == kExtendedPrefix && key->extended == kDeleteKey));
}

bool ScreenScanDisplay::AnswerIsYes() { return ReadAnswer(app_.screen) == Answer::yes; }

void ScreenScanDisplay::SetStatusAttribute(uint16_t attribute) {
  app_.screen_state.status_attribute = attribute;
}

}  // namespace tavi::logindex
