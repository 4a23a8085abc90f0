// The state of one scan that the record parsers share with the scanner: the
// open log, the current log file, the line services and the scan's flags.
#ifndef TAVI_LOGINDEX_SCAN_CONTEXT_H_
#define TAVI_LOGINDEX_SCAN_CONTEXT_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/settings.h"
#include "logindex/log_index.h"
#include "logindex/log_reader.h"
#include "logindex/scan_display.h"

namespace tavi::logindex {

// The spinning mark drawn after every record and on sort ties.
class ProgressMarks {
 public:
  // The counter outlives the scan: the marks go on where the last scan of
  // the run left them.
  ProgressMarks(const Settings& settings, ScanDisplay& display, uint16_t& counter)
      : settings_(settings), display_(display), counter_(counter), silent_(display.IsSilent()) {}
  void Draw() {
    if (silent_) {
      ++counter_;
      return;
    }
    DrawOnScreen();
  }

 private:
  void DrawOnScreen();

  const Settings& settings_;
  ScanDisplay& display_;
  uint16_t& counter_;  // never reset; wraps
  const bool silent_;
};

struct ScanContext {
  ScanContext(Settings& s, LogIndex& i, ScanDisplay& d)
      : settings(s), index(i), display(d), progress(s, d, i.progress_marks) {
    for (const std::string* text : {&settings.closed, &settings.awonly, &settings.important}) {
      if (!text->empty()) flag_text_starts[static_cast<unsigned char>((*text)[0])] = true;
    }
  }

  // The current line: the one the scanner handed to a parser, or the last
  // one a parser read. It stays in the reader's buffer, so it lasts until
  // the next line is read.
  std::string_view line() const { return line_; }
  void SetLine(std::string_view line) { line_ = line; }
  // Reads the next line of the log for a parser: the end of the file is
  // "ログが途中で切れています" at the current line.
  void NextLine();
  // "<log>(<line>) : <message>" and a line end through the fatal exit (which
  // adds one more, so a blank line follows); the message alone
  // when the text came from no log (no current log file entry).
  [[noreturn]] void ErrorAtLine(std::string_view message) const;

  Settings& settings;
  LogIndex& index;
  ScanDisplay& display;
  ProgressMarks progress;
  LogReader* reader = nullptr;  // the log being read
  size_t current_log = 0;      // its entry in the log file table
  bool index_changed = false;  // a log was read or removed
  bool first_newer = false;    // an article newer than newestseq was met
  // The first bytes of the closed, awonly and important texts: a kind line
  // with none of them carries no flag.
  std::array<bool, 256> flag_text_starts{};

 private:
  std::string_view line_;
};

}  // namespace tavi::logindex

#endif  // TAVI_LOGINDEX_SCAN_CONTEXT_H_
