// The scan of tavi --scan watched on a terminal: nothing drawn and no key
// read, as with no screen at all, but for a net with many logs to read one
// line on the standard error stream says how far it is ("scanned 12 of 100
// logs: pc0610.log", the logs read of all and the one read now), written
// over in place and cleared at the end, so that only the summary stays.
#ifndef TAVI_LOGINDEX_ERROR_STREAM_SCAN_DISPLAY_H_
#define TAVI_LOGINDEX_ERROR_STREAM_SCAN_DISPLAY_H_

#include <string>

#include "base/stderr_status_line.h"
#include "logindex/scan_display.h"
#include "platform/env.h"

namespace tavi::logindex {

class ErrorStreamScanDisplay : public SilentScanDisplay {
 public:
  // A scan that reads fewer logs is over before a progress line helps.
  static constexpr size_t kManyLogs = 10;
  // The line stays within 79 columns: the log's name is cut to fit.
  static constexpr size_t kLineWidth = 79;

  explicit ErrorStreamScanDisplay(platform::Env& env) : line_(env) {}
  // Also when the scan ends the program: its message then starts on a
  // clean line.
  ~ErrorStreamScanDisplay() override { line_.Clear(); }
  ErrorStreamScanDisplay(const ErrorStreamScanDisplay&) = delete;
  ErrorStreamScanDisplay& operator=(const ErrorStreamScanDisplay&) = delete;

  void LogsRead(size_t done, size_t total, std::string_view next) override;

 private:

  StderrStatusLine line_;
};

}  // namespace tavi::logindex

#endif  // TAVI_LOGINDEX_ERROR_STREAM_SCAN_DISPLAY_H_
