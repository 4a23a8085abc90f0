#include "logindex/error_stream_scan_display.h"

#include <algorithm>

#include "sjis/sjis.h"

namespace tavi::logindex {

void ErrorStreamScanDisplay::LogsRead(size_t done, size_t total, std::string_view next) {
  if (total < kManyLogs) return;
  if (done >= total) {
    Clear();
    return;
  }
  std::string line = "scanned " + std::to_string(done) + " of " + std::to_string(total) + " logs: ";
  // Shift-JIS takes a column a byte; the name's last character stays whole.
  size_t room = kLineWidth > line.size() ? kLineWidth - line.size() : 0;
  size_t cut = 0;
  while (cut < next.size()) {
    size_t length = sjis::CharLength(next, cut);
    if (cut + length > room) break;
    cut += length;
  }
  line += next.substr(0, cut);
  size_t width = line.size();
  // What is left of a longer line before is written over with spaces.
  if (width < shown_) line.append(shown_ - width, ' ');
  env_.WriteError("\r" + line);
  shown_ = std::max(width, shown_);
}

void ErrorStreamScanDisplay::Clear() {
  if (shown_ == 0) return;
  env_.WriteError("\r" + std::string(shown_, ' ') + "\r");
  shown_ = 0;
}

}  // namespace tavi::logindex
