// What a scan shows and asks on the screen, kept behind one interface so the
// scanner can run with a screen, silently (tavi --scan) or under a test that
// records every request. The scanner decides texts, positions and colours;
// an implementation only carries them out.
#ifndef TAVI_LOGINDEX_SCAN_DISPLAY_H_
#define TAVI_LOGINDEX_SCAN_DISPLAY_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tavi::logindex {

class ScanDisplay {
 public:
  virtual ~ScanDisplay() = default;
  // The screen frame with a title ("" for none).
  virtual void DrawFrame(std::string_view title) = 0;
  // One line of message (the log being read, "目次整理中", a question).
  virtual void MessageLine(std::string_view text) = 0;
  // The last row index of the screen (24 on a 25-line screen).
  virtual int LastRow() const = 0;
  // Text at a row and column in an attribute word (the progress mark).
  virtual void PutText(int row, int column, uint16_t attribute, std::string_view text) = 0;
  // Polls the keyboard without waiting; a waiting key is always consumed.
  // True when it was ESC (or the key with scan code 39h).
  virtual bool AbortKeyPressed() = 0;
  // Waits for the answer to the question just shown; true for yes.
  virtual bool AnswerIsYes() = 0;
  // The colour of the version banner, from how full the index is.
  virtual void SetStatusAttribute(uint16_t attribute) = 0;
  // Lets resident programs run (the DOS idle call), when int28 asks for it.
  virtual void Idle() = 0;
  // The scan has waited longer than a moment for another scan of the same
  // net and waits on: says so (`text`) until the next request.
  virtual void ShowWaiting(std::string_view text) = 0;
  // True when nothing is ever drawn and no key is ever waiting: the scanner
  // then spares itself the calls per line and per record.
  virtual bool IsSilent() const { return false; }
  // How far the scan is: `done` of the `total` logs with text to read are
  // read, and `next` is read now. Given before each of them is read, and
  // once more with done == total and no name when the last one is.
  virtual void LogsRead(size_t /*done*/, size_t /*total*/, std::string_view /*next*/) {}
};

// No screen at all: nothing drawn, no key ever waiting. A wait is not
// reported either: the scan just takes longer, and a scheduled run must not
// mail its owner about every overlap.
class SilentScanDisplay : public ScanDisplay {
 public:
  void DrawFrame(std::string_view) override {}
  void MessageLine(std::string_view) override {}
  int LastRow() const override { return 24; }
  void PutText(int, int, uint16_t, std::string_view) override {}
  bool AbortKeyPressed() override { return false; }
  bool AnswerIsYes() override { return false; }
  void SetStatusAttribute(uint16_t) override {}
  void Idle() override {}
  void ShowWaiting(std::string_view) override {}
  bool IsSilent() const override { return true; }
};

}  // namespace tavi::logindex

#endif  // TAVI_LOGINDEX_SCAN_DISPLAY_H_
