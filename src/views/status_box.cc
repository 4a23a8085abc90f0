#include "views/status_box.h"

#include <cstdio>
#include <optional>

#include "logindex/parse_date.h"
#include "screen/keyboard.h"
#include "screen/line_editor.h"
#include "screen/popups.h"

namespace tavi {
namespace {

constexpr uint32_t kSecondsField = 0x1F;

std::string Formatted(const char* format, auto... values) {
  char text[64];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// The typed date, read as a log's date is; nothing when it does not read.
// The text carries no seconds.
std::optional<uint32_t> ParseTypedDate(const std::string& text) {
  std::string with_seconds = text + ":00";
  logindex::DateReading date = logindex::ReadDate(with_seconds, with_seconds);
  if (date.fault != logindex::DateFault::kNone) return std::nullopt;
  return date.date & ~kSecondsField;
}

}  // namespace

std::string DateText(uint32_t packed) {
  // The year is the top seven bits counted from 1980, so 15 there gives 1995. No field is
  // range-checked.
  unsigned year = 1980 + (packed >> 25), month = (packed >> 21) & 15, day = (packed >> 16) & 31;
  unsigned hour = (packed >> 11) & 31, minute = (packed >> 5) & 63;
  return Formatted("%.4u/%.2u/%.2u %.2u:%.2u", year, month, day, hour, minute);
}

void ShowStatus(Screen& screen, const logindex::LogIndex& index) {
  const Settings& s = screen.settings;
  auto count = [](size_t n) { return static_cast<int>(n); };
  std::string lines[] = {
      Formatted("historyseq : %s", DateText(s.historyseq).c_str()),
      Formatted("lastlogin  : %s", DateText(s.lastlogin).c_str()),
      Formatted("newestseq  : %s", DateText(s.newestseq).c_str()),
      Formatted("notes      : %d", count(index.article_count())),
      Formatted("mails      : %d", count(index.mail_count())),
      Formatted("topics     : %d", count(index.topic_count())),
  };
  SetPopupLines(screen, {lines[0], lines[1], lines[2], lines[3], lines[4], lines[5]});
  MessageBox(screen, 0, 6);
  WaitKey(screen);
}

void SetSequencer(Screen& screen, Settings& s, logindex::LogIndex& index) {
  std::string text = DateText(s.lastlogin);
  std::optional<uint32_t> typed;
  const TextScreen under = screen.state.cells;
  while (!typed) {
    InputEnd end = InputBox(screen, kSequencerPrompt, text, 16);
    if (end == InputEnd::kUp) {
      text = DateText(s.historyseq);
    } else if (end == InputEnd::kDown) {
      text = DateText(s.lastlogin);
    } else if (end != InputEnd::kEnter) {
      return;
    } else if (typed = ParseTypedDate(text); !typed) {
      // A typing slip is no fault of the log: the text is offered again.
      MessageLine(screen, kWrongTypedDate);
      WaitKey(screen);
      // The box asks again over the screen it was first drawn on, not over
      // what is left of the message.
      RestoreUnder(screen, under);
    }
  }
  s.historyseq = s.lastlogin;
  s.lastlogin = *typed;
  index.ComputeNewFlags(s.lastlogin);
}

}  // namespace tavi
