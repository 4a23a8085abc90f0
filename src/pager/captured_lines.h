// The captured lines a pager buffer's display lines were cut from: a line
// of a log longer than 80 columns is held as several display lines, and a
// search looks at it whole, so that a match the cut splits is still found
// and is shown on each display line it covers.
#ifndef TAVI_PAGER_CAPTURED_LINES_H_
#define TAVI_PAGER_CAPTURED_LINES_H_

#include <string>
#include <string_view>
#include <vector>

#include "pager/pager_buffer.h"
#include "pager/pager_view.h"
#include "sjis/text_search.h"

namespace tavi {

// Display lines [first, end) of a buffer, the pieces of one captured line,
// and their text joined.
class CapturedLine {
 public:
  // The captured line display line `line` is a piece of; pieces are joined
  // only while `searchable` (SearchableLines) holds for them, so an encoded
  // block's lines never join a searched line.
  CapturedLine(const PagerBuffer& buffer, const std::vector<bool>& searchable, int line);

  int first() const { return first_; }
  int end() const { return end_; }
  // The pieces joined (the display line itself when it is the only piece).
  std::string_view text() const { return text_; }
  // The display line holding byte `offset` of text().
  int LineOf(size_t offset) const;
  // The parts of `matches` (offsets in text()) on display line `line`, as
  // offsets in that line: a match the cut splits is on both lines.
  MatchSpans SpansOn(const std::vector<sjis::TextMatch>& matches, int line) const;

 private:
  size_t StartOf(int line) const { return starts_[static_cast<size_t>(line - first_)]; }

  int first_ = 0;
  int end_ = 0;
  std::string joined_;
  std::string_view text_;
  // Where each piece starts in text() (past a TAB the cut dropped), and the
  // end.
  std::vector<size_t> starts_;
};

}  // namespace tavi

#endif  // TAVI_PAGER_CAPTURED_LINES_H_
