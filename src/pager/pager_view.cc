/*
 * Keeps the scroll position in offset_, counted in body lines, and draws the buffer from it. A
 * move changes offset_ first and then either redraws everything through FullDraw or shifts the
 * body rows and draws the one line that comes in. FullDraw also sets last_ and header_rows_, from
 * which the page size follows, so it has to run before any other move.
 */
#include "pager/pager_view.h"

#include <algorithm>
#include <cstdio>

#include "screen/keyboard.h"
#include "screen/screen.h"

namespace tavi {

namespace {

// The scroll marks use columns 0 to 4 and the block mark 6 to 8, so each can be redrawn without
// touching the others or the guide.
constexpr int kGuideColumn = 12;
constexpr int kBlockMarkColumn = 6;
constexpr int kUpMarkColumn = 3;
// Lines a smooth page leaves of the page before, to read on from.
constexpr int kSmoothPageOverlap = 3;
constexpr uint16_t kReverseBit = 0x04;

}  // namespace

bool ShiftHeld(const Screen& screen) { return (ShiftState(screen) & platform::kShiftBit) != 0; }

PagerView::PagerView(Screen& screen, PagerBuffer& buffer, std::string_view guide,
                     bool hide_block_mark)
    : screen_(screen), buffer_(buffer), guide_(guide), hide_block_mark_(hide_block_mark) {}

// The buffer's count may exceed its capacity; lines beyond that are not there to be drawn.
int PagerView::TotalLines() const { return std::clamp(buffer_.total_lines, 0, buffer_.capacity); }

// Counts from the whole header, not from header_rows_, so a header cut to fit the screen does not
// run on into the body.
int PagerView::FirstBodyLine() const { return buffer_.header_lines + offset_; }

// With 2 header lines, 22 body rows and 32 lines, offset 7 gives 31 < 32 and offset 8 gives 32,
// the end.
bool PagerView::TextBelow() const { return FirstBodyLine() + BodyRows() < TotalLines(); }

void PagerView::FullDraw() {
  // Has to precede the drawing: the block mark and the notice colour both depend on the kind.
  if (hide_block_mark_) buffer_.block.kind = EncodedBlockKind::kNone;
  ConsoleWrite(screen_, "\x1b[2J");
  last_ = ReadLastRow(screen_);
  header_rows_ = std::clamp(buffer_.header_lines, 0, last_ - 1);
  // The last screen of a text longer than the screen is always full. (Done
  // before the marks are drawn, so that they tell of the offset shown.)
  int total = TotalLines();
  // Negative when the text does not fill the body; offset_ is then left alone.
  int last_offset = total - buffer_.header_lines - BodyRows();
  if (last_offset >= 0 && offset_ > last_offset) offset_ = last_offset;

  SetAttribute(screen_, screen_.settings.key);
  PutText(screen_, kGuideColumn, last_, guide_);
  DrawMarks();
  SetAttribute(screen_, kPagerMarkAttribute);
  PutText(screen_, kBlockMarkColumn, last_,
          buffer_.block.kind != EncodedBlockKind::kNone ? "[_]" : "   ");
  for (int i = 0; i < header_rows_ && i < total; ++i) DrawLine(i, i);
  for (int row = header_rows_; row < last_; ++row) DrawBodyLine(row);
}

void PagerView::DrawLine(int line, int row) {
  std::string_view text = buffer_.Line(line);
  if (screen_.settings.highspeed) {
    bool notice = buffer_.block.kind != EncodedBlockKind::kNone && IsCompleteBlockNotice(text);
    uint16_t attribute = notice ? screen_.settings.codecolor : buffer_.text_attribute;
    SetAttribute(screen_, attribute);
    PutText(screen_, 0, row, text);
    if (!matcher_) return;
    // A match in reverse video over the line's own colour.
    SetAttribute(screen_, attribute ^ kReverseBit);
    // The byte offset of a match serves as its screen column too.
    for (auto [start, length] : matcher_(line, text)) {
      PutText(screen_, static_cast<int>(start), row, text.substr(start, length));
    }
    return;
  }
  // Through the console: the characters alone, no attributes.
  char position[32];
  // Console positions count from 1, rows here from 0.
  std::snprintf(position, sizeof position, "\x1b[%.2d;%.2dH", row + 1, 1);
  ConsoleWrite(screen_, position);
  ConsoleLine(screen_, text);
}

void PagerView::DrawBodyLine(int row) {
  int line = FirstBodyLine() + (row - header_rows_);
  // Rows past the end of the text are not written; the clear in FullDraw has left them blank.
  if (line < TotalLines()) DrawLine(line, row);
}

void PagerView::DrawMarks() {
  SetAttribute(screen_, kPagerMarkAttribute);
  // Blanked first, so that an arrow that no longer applies goes away.
  PutText(screen_, 0, last_, "     ");
  if (TextBelow()) PutText(screen_, 0, last_, "↓");
  if (TextAbove()) PutText(screen_, kUpMarkColumn, last_, "↑");
}

bool PagerView::ScrollLine(ScrollDirection direction) {
  if (direction == ScrollDirection::kDown) {
    if (!TextBelow()) return false;
    // Before the drawing, because DrawBodyLine picks its line by offset_.
    ++offset_;
    ScrollUp(screen_, 0, header_rows_, kColumns - 1, last_ - 1);
    DrawBodyLine(last_ - 1);
  } else {
    if (!TextAbove()) return false;
    --offset_;
    ScrollDown(screen_, 0, header_rows_, kColumns - 1, last_ - 1);
    DrawBodyLine(header_rows_);
  }
  DrawMarks();
  return true;
}

int PagerView::ScrollLines(ScrollDirection direction, int lines) {
  int scrolled = 0;
  // SHIFT is asked again at each step, so letting go ends the run once `lines` are done.
  while (scrolled < lines || ShiftHeld(screen_)) {
    if (scrolled > 0) Present(screen_);
    if (!ScrollLine(direction)) break;
    ++scrolled;
  }
  return scrolled;
}

bool PagerView::SmoothPage(ScrollDirection direction) {
  // At least one line, so that a header that leaves few body rows still
  // lets the text be read to its end.
  return ScrollLines(direction, std::max(BodyRows() - kSmoothPageOverlap, 1)) > 0;
}

void PagerView::PageDown() {
  if (!TextBelow()) return;
  // From offset 66 of 102 lines with 22 body rows: min(88, 78) = 78.
  offset_ = std::min(offset_ + BodyRows(), TotalLines() - buffer_.header_lines - BodyRows());
  FullDraw();
}

void PagerView::PageUp() {
  if (!TextAbove()) return;
  offset_ = std::max(offset_ - BodyRows(), 0);
  FullDraw();
}

void PagerView::ShowLineAtTop(int line) {
  // May lie beyond the last screen; FullDraw pulls it back.
  offset_ = std::max(line - buffer_.header_lines, 0);
  FullDraw();
}

void PagerView::FirstPage() {
  // Already at the top, so the redraw is spared.
  if (offset_ == 0) return;
  offset_ = 0;
  FullDraw();
}

void PagerView::LastPage() {
  if (!TextBelow()) return;
  offset_ = TotalLines() - buffer_.header_lines - BodyRows();
  FullDraw();
}

}  // namespace tavi
