// The scan on the text screen, as start-up shows it: the frame, the message line, the progress
// mark, the abort question, the version banner's colour and the wait for
// another scan (on the message line). A resize draws the frame and the
// message line again at the new size.
//
// The terminal is shown and the keyboard polled every kPollLines requests
// rather than on every line: a scan reads hundreds of thousands of lines, and
// a key that waits a few lines longer is still the one the next poll takes.
#ifndef TAVI_STARTUP_SCREEN_SCAN_DISPLAY_H_
#define TAVI_STARTUP_SCREEN_SCAN_DISPLAY_H_

#include <string>

#include "logindex/scan_display.h"
#include "screen/screen_state.h"

namespace tavi {

// The scan display start-up hands the scan of a net it opens.
class ScreenScanDisplay : public logindex::ScanDisplay {
 public:
  static constexpr int kPollLines = 64;
  static constexpr int kPresentMarks = 16;

  explicit ScreenScanDisplay(Screen& screen);

  void DrawFrame(std::string_view title) override;
  void MessageLine(std::string_view text) override;
  int LastRow() const override { return last_row_; }
  void PutText(int row, int column, uint16_t attribute, std::string_view text) override;
  bool AbortKeyPressed() override;
  bool AnswerIsYes() override;
  void SetStatusAttribute(uint16_t attribute) override;
  void Idle() override {}
  void ShowWaiting(std::string_view text) override { MessageLine(text); }

 private:
  Screen& screen_;
  int last_row_;
  int polls_ = 0;
  int marks_ = 0;
  // What the screen shows, to draw it again after a resize.
  std::string title_;
  std::string message_;
};

}  // namespace tavi

#endif  // TAVI_STARTUP_SCREEN_SCAN_DISPLAY_H_
