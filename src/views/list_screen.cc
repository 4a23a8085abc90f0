/*
 * Draws one page of a ListStorage and moves the cursor over it. The position lives in the storage
 * as `top_row` plus `cursor_line`, and their sum is the row under the cursor. Draw reads the
 * screen height and fits the position to it; the moves then count in pages of that last draw.
 * Moves leave the cursor's row in its plain colour, so DrawCursor has to follow them.
 */
#include "views/list_screen.h"

#include <algorithm>

#include "screen/screen.h"

namespace tavi {
namespace {

// The list area: list line i is screen line i + 2; rows start at column 3.
constexpr int kFirstLine = 2;
constexpr int kRowColumn = 3;
constexpr int kAreaLeft = 2;
constexpr int kAreaRight = 77;

}  // namespace

ListScreen::ListScreen(Screen& screen, ListStorage& list, std::string title,
                       std::string_view header, std::function<bool(size_t)> is_new)
    : screen_(screen), list_(list), title_(std::move(title)), header_(header),
      is_new_(std::move(is_new)) {}

FirstPage ListScreen::ShownFirstPage(std::function<size_t(ListStorage& list)> cursor_row) {
  // Reads the height itself, since Draw may not have run yet, and asks for at least one row. The
  // callback holds `this`, so the view must outlive the FirstPage.
  return FirstPage{std::move(cursor_row), static_cast<size_t>(std::max(ReadLastRow(screen_) - 2, 1)),
                   [this] {
                     Draw();
                     DrawCursor();
                     Present(screen_);
                   }};
}

size_t ListScreen::VisibleRows() const {
  // Keeps the unsigned subtraction below from wrapping when the top row is past the end.
  if (list_.top_row >= list_.row_count) return 0;
  return std::min(PageRows(), list_.row_count - list_.top_row);
}

void ListScreen::Draw() {
  last_row_ = ReadLastRow(screen_);
  const long page = static_cast<long>(PageRows());
  long top = static_cast<long>(list_.top_row);
  long cursor = list_.cursor_line;
  // A cursor below a shrunken page keeps its row: with 22 rows to a page, top 0 and cursor 30
  // become top 9 and cursor 21.
  if (cursor > page - 1) {
    top += cursor - page + 1;
    cursor = page - 1;
  }
  // The last page is kept full. A list no longer than the page starts at its
  // first row, which only a screen grown since the last draw can change.
  const long rows = static_cast<long>(list_.row_count);
  // Moving the top up moves the cursor down by as much. With 60 rows, 22 to a page, top 50 and
  // cursor 3 become top 38 and cursor 15, still row 53.
  if (top > 0 && rows - top < page) {
    long full = std::max(rows - page, 0L);
    cursor += top - full;
    top = full;
  }
  list_.top_row = static_cast<size_t>(top);
  list_.cursor_line = static_cast<int>(std::max(cursor, 0L));

  DrawFrame(screen_, title_);
  SetAttribute(screen_, screen_.settings.window);
  PutText(screen_, kRowColumn, 1, header_);
  // For an empty list the last line is -1, so no row is drawn.
  for (int line = 0; line <= LastVisibleLine(); ++line) DrawLine(line, false);
}

void ListScreen::DrawLine(int line, bool cursor) {
  size_t row = list_.top_row + static_cast<size_t>(line);
  const Settings& s = screen_.settings;
  uint16_t attribute = is_new_(list_.row_articles[row]) ? s.noteyet : s.notealready;
  SetAttribute(screen_, cursor ? attribute ^ s.notecursor : attribute);
  PutText(screen_, kRowColumn, line + kFirstLine, list_.RowText(row));
}

void ListScreen::DrawCursor() {
  if (!empty()) DrawLine(list_.cursor_line, true);
}

void ListScreen::MoveCursorTo(int line) {
  DrawLine(list_.cursor_line, false);
  list_.cursor_line = line;
}

void ListScreen::DownOne() {
  if (list_.cursor_line < LastVisibleLine()) {
    MoveCursorTo(list_.cursor_line + 1);
  } else if (RowsBelowPage()) {
    // The cursor colour comes off before scrolling, or it would travel up with the old row.
    // `cursor_line` stays put while `top_row` grows, so the second DrawLine draws the row that
    // came into view.
    DrawLine(list_.cursor_line, false);
    ++list_.top_row;
    ScrollUp(screen_, kAreaLeft, kFirstLine, kAreaRight, last_row_ - 1);
    DrawLine(list_.cursor_line, false);
  }
}

void ListScreen::UpOne() {
  if (list_.cursor_line > 0) {
    MoveCursorTo(list_.cursor_line - 1);
  } else if (list_.top_row > 0) {
    DrawLine(0, false);
    --list_.top_row;
    ScrollDown(screen_, kAreaLeft, kFirstLine, kAreaRight, last_row_ - 1);
    DrawLine(0, false);
  }
}

void ListScreen::Down(bool shift) {
  if (empty()) return;
  for (int i = shift ? 3 : 1; i > 0; --i) DownOne();
}

void ListScreen::Up(bool shift) {
  if (empty()) return;
  for (int i = shift ? 3 : 1; i > 0; --i) UpOne();
}

void ListScreen::Left(bool shift) {
  if (empty()) return;
  if (shift) {
    if (list_.top_row != 0) {
      list_.top_row = 0;
      list_.cursor_line = 0;
      Draw();
    } else {
      MoveCursorTo(0);
    }
  } else if (list_.cursor_line != 0) {
    MoveCursorTo(0);
  } else if (list_.top_row != 0) {
    // The first page may be closer than a full page: from top 10 with 22 rows to a page, this
    // subtracts 10 and not 22.
    list_.top_row -= std::min(PageRows(), list_.top_row);
    Draw();
  }
}

void ListScreen::Right(bool shift) {
  if (empty()) return;
  if (shift) {
    if (RowsBelowPage()) {
      // RowsBelowPage has shown that there are more rows than a page holds, so the subtraction
      // cannot wrap.
      list_.top_row = list_.row_count - PageRows();
      list_.cursor_line = static_cast<int>(PageRows()) - 1;
      Draw();
    } else {
      MoveCursorTo(LastVisibleLine());
    }
  } else if (list_.cursor_line != LastVisibleLine()) {
    MoveCursorTo(LastVisibleLine());
  } else if (RowsBelowPage()) {
    // Stops at the last full page: with 60 rows, 22 to a page, top 30 goes to 38, not 52.
    list_.top_row = std::min(list_.top_row + PageRows(), list_.row_count - PageRows());
    Draw();
  }
}

}  // namespace tavi
