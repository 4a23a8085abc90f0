// A mail's or topic's text read into the pager's lines one display line at
// a time: the display-line reader over the log opened at the text, encoded
// blocks folded to their notice when `presscode` is on (the reading mark
// shown meanwhile, a block cut short by the text's own end), and the lines
// stored with "**  out of buffer  **" as the last one when the text is
// longer than the buffer.
#ifndef TAVI_RECORD_PAGER_TEXT_H_
#define TAVI_RECORD_PAGER_TEXT_H_

#include <functional>
#include <string_view>

#include "base/file_services.h"
#include "pager/display_line_reader.h"
#include "record/record_parts.h"

namespace tavi {

class PagerText {
 public:
  // Empties the buffer's text (no header, no lines, no encoded block).
  // `ends_text` tells a line that ends the text.
  PagerText(const RecordParts& parts, File log, std::function<bool(std::string_view)> ends_text);
  PagerText(const PagerText&) = delete;
  PagerText& operator=(const PagerText&) = delete;

  // Reads the next display line; false at the end of the log.
  bool Read();
  std::string_view line() const { return line_.view(); }
  // Whether the line read ends the text.
  bool Ends() const { return ends_text_(line()); }

  // Whether line k has room; when it has none the last line tells that the
  // text goes on, and the text is complete.
  bool Fits(int k);
  // Stores line k; the text is lines 0 .. k so far. The line read stored
  // as read keeps its place in its captured line.
  void Store(int k, std::string_view text);
  void SetHeaderLines(int count) { buffer_.header_lines = count; }
  // The text's line count; the fixed region is never larger than the text,
  // so no line of an earlier text stays on the screen.
  void Finish();

 private:
  PagerBuffer& buffer_;
  LineBuffer& line_;
  File log_;
  std::function<bool(std::string_view)> ends_text_;
  DisplayLineOptions options_;
  int lines_ = 0;
  // How the line after the one read last stands to it, and how that one
  // stands to the line stored last.
  LineContinuation cut_ = LineContinuation::kNone;
  LineContinuation continued_ = LineContinuation::kNone;
  bool stored_read_ = false;  // the line read last was stored as read
};

}  // namespace tavi

#endif  // TAVI_RECORD_PAGER_TEXT_H_
