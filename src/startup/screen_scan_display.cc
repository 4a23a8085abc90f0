/*
 * Carries a scan's output to the screen and turns waiting keys into abort requests. Drawing a
 * frame or a message also records its text, and the abort poll replays both when it reads a
 * resize. Progress marks are not recorded, so that replay leaves them out.
 */
#include "startup/screen_scan_display.h"

#include "screen/keyboard.h"
#include "screen/popups.h"
#include "screen/screen.h"
#include "screen/terminal_session.h"

namespace tavi {

namespace {
// DEL, the key whose keyboard scan code is 39h, aborts as ESC does.
constexpr uint8_t kDeleteKey = 5;
}

ScreenScanDisplay::ScreenScanDisplay(Screen& screen)
    : screen_(screen), last_row_(ReadLastRow(screen)) {}

void ScreenScanDisplay::DrawFrame(std::string_view title) {
  last_row_ = ReadLastRow(screen_);  // a full draw picks up a resized terminal
  tavi::DrawFrame(screen_, title);
  title_ = std::string(title);
  message_.clear();
  Present(screen_);
}

void ScreenScanDisplay::MessageLine(std::string_view text) {
  tavi::MessageLine(screen_, text);
  message_ = std::string(text);
  Present(screen_);
}

void ScreenScanDisplay::PutText(int row, int column, uint16_t attribute, std::string_view text) {
  SetAttribute(screen_, attribute);
  tavi::PutText(screen_, column, row, text);
  // Counts before testing, so marks 16, 32 and so on present; those between wait for that or for
  // the next frame or message.
  if (++marks_ % kPresentMarks == 0) Present(screen_);
}

bool ScreenScanDisplay::AbortKeyPressed() {
  // Tests before counting, so requests 1, 65 and 129 poll.
  if (polls_++ % kPollLines != 0) return false;
  if (!EnsureTerminal(screen_)) return false;
  std::optional<KeyRecord> key = screen_.state.terminal->ReadKey(0);
  if (key && platform::IsResize(*key)) {
    // Copied first, because DrawFrame empties message_.
    std::string message = message_;
    DrawFrame(title_);
    if (!message.empty()) MessageLine(message);
    return false;
  }
  // Any other key is already consumed here and is dropped.
  return key && (key->character == kEscapeCharacter ||
                 (key->character == kExtendedPrefix && key->extended == kDeleteKey));
}

bool ScreenScanDisplay::AnswerIsYes() { return ReadAnswer(screen_) == Answer::yes; }

void ScreenScanDisplay::SetStatusAttribute(uint16_t attribute) {
  screen_.state.status_attribute = attribute;
}

}  // namespace tavi
