#include "logindex/scan_context.h"

#include <cstdio>

#include "base/exit_program.h"

namespace tavi::logindex {

void ProgressMarks::DrawOnScreen() {
  static constexpr std::string_view kArrows[] = {" ↑ ", " → ", " ↓ ", " ← "};
  static constexpr std::string_view kFortunes[] = {"中吉", "末吉", " 凶 ", "大吉", "中吉",
                                                   "末吉", " 凶 ", "大凶", "末吉"};
  std::string_view text = settings_.omikuji ? kFortunes[counter_ % 9] : kArrows[counter_ % 4];
  display_.PutText((display_.LastRow() + 3) / 2, 38, 0xFFE1, text);
  ++counter_;
  if (settings_.int28) display_.Idle();
}

void ScanContext::NextLine() {
  if (!reader->Next(&line_)) ErrorAtLine("ログが途中で切れています");
  ++index.log_file(current_log).lines;
}

void ScanContext::ErrorAtLine(std::string_view message) const {
  // A text that came from no log (a date the user typed) has no line to name.
  if (current_log >= index.log_files().size()) ExitProgram(std::string(message));
  const LogFileEntry& e = index.log_files()[current_log];
  char number[16];
  std::snprintf(number, sizeof number, "%ld", static_cast<long>(static_cast<int32_t>(e.lines)));
  std::string text = e.name;
  text += "(";
  text += number;
  text += ") : ";
  text += message;
  text += "\n";  // the fatal exit adds its own line end after this one
  ExitProgram(std::move(text));
}

}  // namespace tavi::logindex
