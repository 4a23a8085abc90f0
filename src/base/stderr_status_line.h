// One line of progress on the standard error stream, written over in place:
// each line returns to the start of the row and blanks what is left of a
// longer line before; Clear leaves the row empty for whatever comes next.
#ifndef TAVI_BASE_STDERR_STATUS_LINE_H_
#define TAVI_BASE_STDERR_STATUS_LINE_H_

#include <algorithm>
#include <string>

#include "platform/printable_text.h"
#include "platform/env.h"

namespace tavi {

class StderrStatusLine {
 public:
  explicit StderrStatusLine(platform::Env& env) : env_(env) {}

  // `line` counts a column a byte (ASCII, or Shift-JIS at most). The names
  // in it come from disk: its control bytes are shown in caret form.
  void Show(std::string line) {
    line = platform::PrintableText(line);
    size_t width = line.size();
    if (width < shown_) line.append(shown_ - width, ' ');
    env_.WriteError("\r" + line);
    shown_ = std::max(width, shown_);
  }
  void Clear() {
    if (shown_ == 0) return;
    env_.WriteError("\r" + std::string(shown_, ' ') + "\r");
    shown_ = 0;
  }

 private:
  platform::Env& env_;
  size_t shown_ = 0;  // the widest line shown since the last Clear
};

}  // namespace tavi

#endif  // TAVI_BASE_STDERR_STATUS_LINE_H_
