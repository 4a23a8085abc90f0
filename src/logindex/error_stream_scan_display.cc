#include "logindex/error_stream_scan_display.h"

#include <utility>

#include "platform/printable_text.h"
#include "sjis/sjis.h"

namespace tavi::logindex {

void ErrorStreamScanDisplay::LogsRead(size_t done, size_t total, std::string_view next_name) {
  if (total < kManyLogs) return;
  if (done >= total) {
    line_.Clear();
    return;
  }
  std::string line = "scanned " + std::to_string(done) + " of " + std::to_string(total) + " logs: ";
  // Shown as it will be written, so that the cut counts its columns.
  const std::string next = platform::PrintableText(next_name);
  // Shift-JIS takes a column a byte; the name's last character stays whole.
  size_t room = kLineWidth > line.size() ? kLineWidth - line.size() : 0;
  size_t cut = 0;
  while (cut < next.size()) {
    size_t length = sjis::CharLength(next, cut);
    if (cut + length > room) break;
    cut += length;
  }
  line += next.substr(0, cut);
  line_.Show(std::move(line));
}

}  // namespace tavi::logindex
