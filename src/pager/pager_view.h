// What the two forms of the pager share: the drawing of the buffer on the
// screen (the fixed header rows, the body from the scroll offset, the guide
// line with its marks) and the moves over the body, by line and by page.
#ifndef TAVI_PAGER_PAGER_VIEW_H_
#define TAVI_PAGER_PAGER_VIEW_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pager/pager_buffer.h"
#include "screen/screen_state.h"

namespace tavi {

enum class ScrollDirection { kDown, kUp };

// The byte ranges (start, length) of a line that a search matched, in order.
using MatchSpans = std::vector<std::pair<size_t, size_t>>;
// What a search highlights in buffer line `line`, whose text is `text`.
using LineMatcher = std::function<MatchSpans(int line, std::string_view text)>;

// Whether SHIFT was held with the last key.
bool ShiftHeld(const Screen& screen);

class PagerView {
 public:
  // `guide` is written on the last row. A view that hides the encoded-block
  // mark (the prompt form) clears the buffer's kind before every full draw.
  PagerView(Screen& screen, PagerBuffer& buffer, std::string_view guide, bool hide_block_mark);

  // Clears the screen, reads the last row again and draws everything; the
  // last screen of a long text is always full.
  void FullDraw();

  // One line, by moving the body rows and drawing the one line that comes
  // in; false when there is nothing more that way.
  bool ScrollLine(ScrollDirection direction);
  // Scrolls line by line, `lines` lines and on while SHIFT is held, as far
  // as the text goes; returns the lines scrolled. Each step is shown.
  int ScrollLines(ScrollDirection direction, int lines);
  // The commands that may leave the text: a page less three lines (more
  // while SHIFT is held); false when not one line could be scrolled.
  bool SmoothPage(ScrollDirection direction);

  void PageDown();
  void PageUp();
  void FirstPage();
  void LastPage();

  // From now on every match `matcher` finds in a line on screen is drawn in
  // reverse video (none when it is empty).
  void Highlight(LineMatcher matcher) { matcher_ = std::move(matcher); }
  // The view drawn afresh with buffer line `line` (a body line) at the top of
  // the body, as far as the last screen lets it go.
  void ShowLineAtTop(int line);

  int offset() const { return offset_; }
  int last_row() const { return last_; }
  // The buffer line on the first body row.
  int FirstBodyLine() const;
  // T, never more than the buffer holds.
  int TotalLines() const;

 private:
  // Body rows on the screen, and whether text lies below / above them.
  int BodyRows() const { return last_ - header_rows_; }
  bool TextBelow() const;
  bool TextAbove() const { return offset_ > 0; }
  // Buffer line `line` on screen row `row`.
  void DrawLine(int line, int row);
  void DrawBodyLine(int row);
  void DrawMarks();

  Screen& screen_;
  PagerBuffer& buffer_;
  std::string guide_;
  bool hide_block_mark_;
  LineMatcher matcher_;
  int offset_ = 0;
  int last_ = 0;         // L
  int header_rows_ = 0;  // the header rows shown: H, leaving at least one body row
};

}  // namespace tavi

#endif  // TAVI_PAGER_PAGER_VIEW_H_
