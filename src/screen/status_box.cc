/*
 * Shows the sequence dates and article counts in a message box, and lets the user edit the
 * last-login date. A packed date is turned into text for display and editing; the accepted text is
 * parsed back into a packed value, stored in the settings and used to recompute the index's new
 * flags.
 */
#include "screen/status_box.h"

#include <cstdio>

#include "logindex/article_parser.h"
#include "logindex/scan_context.h"
#include "logindex/scan_display.h"
#include "screen/keyboard.h"
#include "screen/line_editor.h"
#include "screen/popups.h"

namespace tavi {
namespace {

// The five bits below the minutes, which start at bit 5.
constexpr uint32_t kSecondsField = 0x1F;

std::string Formatted(const char* format, auto... values) {
  char text[64];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// The typed date, read as a log's date is. The text carries no seconds; a
// separate index keeps the parse from touching the net's style bytes.
uint32_t ParseTypedDate(App& app, const std::string& text) {
  logindex::LogIndex scratch;
  logindex::SilentScanDisplay display;
  logindex::ScanContext scan(app, scratch, display);
  std::string with_seconds = text + ":00";
  return logindex::ParseDate(scan, with_seconds, with_seconds) & ~kSecondsField;
}

}  // namespace

std::string DateText(uint32_t packed) {
  // From the top: 7 bits of years since 1980, 4 of month, 5 of day, 5 of hour and 6 of minutes.
  // For the time part, 13 * 2048 + 5 * 32 = 26784 prints as 13:05.
  unsigned year = 1980 + (packed >> 25), month = (packed >> 21) & 15, day = (packed >> 16) & 31;
  unsigned hour = (packed >> 11) & 31, minute = (packed >> 5) & 63;
  return Formatted("%.4u/%.2u/%.2u %.2u:%.2u", year, month, day, hour, minute);
}

void ShowStatus(App& app) {
  const Settings& s = app.settings;
  const logindex::LogIndex& index = app.log_index;
  auto count = [](size_t n) { return static_cast<int>(n); };
  std::string lines[] = {
      Formatted("historyseq : %s", DateText(s.historyseq).c_str()),
      Formatted("lastlogin  : %s", DateText(s.lastlogin).c_str()),
      Formatted("newestseq  : %s", DateText(s.newestseq).c_str()),
      Formatted("notes      : %d", count(index.article_count())),
      Formatted("mails      : %d", count(index.mail_count())),
      Formatted("topics     : %d", count(index.topic_count())),
  };
  SetPopupLines(app, {lines[0], lines[1], lines[2], lines[3], lines[4], lines[5]});
  MessageBox(app, 0, 6);
  WaitKey(app);
}

void SetSequencer(App& app) {
  Settings& s = app.settings;
  std::string text = DateText(s.lastlogin);
  int key;
  for (;;) {
    // The limit of 16 is the exact length of the text DateText makes. Up and Down replace what was
    // typed with a stored date and reopen the box; another key ends the loop.
    key = InputBox(app, kSequencerPrompt, text, 16);
    if (key == kEditUp) {
      text = DateText(s.historyseq);
    } else if (key == kEditDown) {
      text = DateText(s.lastlogin);
    } else {
      break;
    }
  }
  if (key != kEditAccepted) return;
  uint32_t typed = ParseTypedDate(app, text);
  // The old last login must be saved before it is overwritten; Up then offers it the next time.
  s.historyseq = s.lastlogin;
  s.lastlogin = typed;
  app.log_index.ComputeNewFlags(s.lastlogin);
}

}  // namespace tavi
