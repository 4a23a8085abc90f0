// A Terminal for tests: key records come from a script, and the last grid
// presented can be read back cell by cell or as UTF-8 rows.
#ifndef TAVI_TESTING_FAKE_TERMINAL_H_
#define TAVI_TESTING_FAKE_TERMINAL_H_

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cell_glyphs.h"
#include "platform/terminal.h"

namespace tavi::platform {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script is used up") {}
};

class FakeTerminal : public Terminal {
 public:
  explicit FakeTerminal(int rows = 25) : rows_(rows) {}

  // Script. An idle step makes the next ReadKey with a timeout time out.
  void AddKey(KeyRecord key) { script_.push_back({Step::kKey, key}); }
  void AddChar(uint8_t character, uint8_t shift = 0) { AddKey({0, character, shift}); }
  // Every byte of a Shift-JIS text as its own record.
  void AddText(std::string_view sjis);
  void AddExtended(uint8_t number, uint8_t shift = 0) { AddKey({number, 0x7F, shift}); }
  void AddIdle() { script_.push_back({Step::kIdle, {}}); }
  // The terminal resized to `rows` rows: reading this step changes Rows()
  // and gives kResizeRecord, as a real terminal large enough does.
  void AddResize(int rows) { script_.push_back({Step::kResize, kResizeRecord, rows}); }
  // A key already waiting when the one before it is read: dropped by the
  // next DiscardInput.
  void TypeAhead(KeyRecord key) { script_.push_back({Step::kTypedAhead, key}); }
  size_t keys_left() const { return script_.size(); }
  void SetRows(int rows) { rows_ = rows; }

  // What was shown.
  std::string Row(int row);
  // Columns first .. first + count - 1 of a row.
  std::string Text(int column, int row, int count);
  uint16_t Code(int column, int row) const { return codes_[row * CellGrid::kColumns + column]; }
  uint16_t Attribute(int column, int row) const {
    return attributes_[row * CellGrid::kColumns + column];
  }
  int presented_rows() const { return grid_.rows; }
  const CellGrid& grid() const { return grid_; }
  int present_count() const { return presents_; }
  int blank_count() const { return blanks_; }
  int suspend_count() const { return suspends_; }
  int resume_count() const { return resumes_; }
  int discard_count() const { return discards_; }
  bool suspended() const { return suspended_; }

  int Rows() override { return rows_; }
  void Present(const CellGrid& grid) override;
  void Blank() override { ++blanks_; }
  // Reading past the end of the script throws ScriptExhausted, so a view
  // under test that waits for more keys fails instead of hanging.
  std::optional<KeyRecord> ReadKey(int timeout_ms) override;
  void DiscardInput() override;
  void Suspend() override;
  void Resume() override;
  void WaitKeySuspended(std::string_view prompt) override;
  int suspended_key_count() const { return suspended_keys_; }
  // What the suspended key waits wrote below the child's output.
  const std::string& suspended_output() const { return suspended_output_; }

 private:
  struct Step {
    enum Kind { kKey, kIdle, kTypedAhead, kResize } kind;
    KeyRecord key;
    int rows = 0;  // of a resize
  };
  int rows_;
  std::deque<Step> script_;
  std::vector<uint16_t> codes_;
  std::vector<uint16_t> attributes_;
  CellGrid grid_;
  CellGlyphs glyphs_;
  int suspended_keys_ = 0;
  std::string suspended_output_;
  int presents_ = 0, blanks_ = 0, suspends_ = 0, resumes_ = 0, discards_ = 0;
  bool suspended_ = false;
};

}  // namespace tavi::platform

#endif  // TAVI_TESTING_FAKE_TERMINAL_H_
