/*
 * Plays a scripted keyboard and keeps a copy of the last screen presented, so that tests can drive
 * interactive code and read back what it drew.
 */
#include "testing/fake_terminal.h"

namespace tavi::platform {

void FakeTerminal::AddText(std::string_view sjis) {
  for (char c : sjis) AddChar(static_cast<uint8_t>(c));
}

std::string FakeTerminal::Row(int row) {
  if (row < 0 || row >= grid_.rows) return {};
  return glyphs_.RowText(grid_, row);
}

std::string FakeTerminal::Text(int column, int row, int count) {
  if (row < 0 || row >= grid_.rows) return {};
  return glyphs_.RowText(grid_, row, column, count);
}

void FakeTerminal::Present(const CellGrid& grid) {
  ++presents_;
  size_t cells = static_cast<size_t>(grid.rows) * CellGrid::kColumns;
  codes_.assign(grid.codes, grid.codes + cells);
  attributes_.assign(grid.attributes, grid.attributes + cells);
  grid_ = grid;
  // The copied grid still points at the caller's cells; it must point at the copies, or later
  // reads would depend on the caller's buffers staying alive and unchanged.
  grid_.codes = codes_.data();
  grid_.attributes = attributes_.data();
}

std::optional<KeyRecord> FakeTerminal::ReadKey(int timeout_ms) {
  while (!script_.empty()) {
    Step step = script_.front();
    script_.pop_front();
    if (step.kind == Step::kResize) rows_ = step.rows;
    if (step.kind != Step::kIdle) return step.key;
    // A read with a timeout uses up the idle step and returns no key; a negative timeout skips it
    // and goes on to the next step.
    if (timeout_ms >= 0) return std::nullopt;
  }
  throw ScriptExhausted();
}

void FakeTerminal::DiscardInput() {
  ++discards_;
  while (!script_.empty() && script_.front().kind == Step::kTypedAhead) script_.pop_front();
}

void FakeTerminal::Suspend() {
  ++suspends_;
  suspended_ = true;
}

void FakeTerminal::Resume() {
  ++resumes_;
  suspended_ = false;
}

}  // namespace tavi::platform

namespace tavi::platform {

void FakeTerminal::WaitKeySuspended(std::string_view prompt) {
  ++suspended_keys_;
  suspended_output_ += prompt;
  // The key is dropped, but it still has to be in the script.
  ReadKey(-1);
}

}  // namespace tavi::platform
