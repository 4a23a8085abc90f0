// The screen of a list: the frame with the list's title, the column header,
// one page of rows from the top row, the cursor, and moving the cursor by a
// line, by three lines (SHIFT), by a page and to either end. A move of one
// line either moves the cursor or scrolls the list area and draws the one
// row that came into view, so no move costs more for a longer list.
#ifndef TAVI_VIEWS_LIST_SCREEN_H_
#define TAVI_VIEWS_LIST_SCREEN_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "screen/screen_state.h"
#include "views/list_building.h"
#include "views/list_storage.h"

namespace tavi {

class ListScreen {
 public:
  // `is_new` tells by a row's article whether the row is drawn in `noteyet`
  // (else `notealready`).
  ListScreen(Screen& screen, ListStorage& list, std::string title, std::string_view header,
             std::function<bool(size_t article)> is_new);

  // The whole list afresh, at the screen's present size: the cursor kept on
  // the page and the last page full.
  void Draw();
  // The cursor row with the cursor (`notecursor` over its colour).
  void DrawCursor();

  void Down(bool shift);
  void Up(bool shift);
  void Left(bool shift);
  void Right(bool shift);

  // The first page of the list being built into the view's storage: the
  // rows of a page around the cursor that `cursor_row` places, drawn with
  // the cursor as soon as they are read.
  FirstPage ShownFirstPage(std::function<size_t(ListStorage& list)> cursor_row);

  bool empty() const { return list_.row_count == 0; }
  // The article of the row under the cursor; the list must not be empty.
  size_t CursorArticle() const { return list_.row_articles[list_.top_row + CursorIndex()]; }

 private:
  size_t CursorIndex() const { return static_cast<size_t>(list_.cursor_line); }
  size_t PageRows() const { return static_cast<size_t>(last_row_ - 2); }
  // Rows shown from the top row, and the list line of the last one.
  size_t VisibleRows() const;
  int LastVisibleLine() const { return static_cast<int>(VisibleRows()) - 1; }
  bool RowsBelowPage() const { return list_.top_row + PageRows() < list_.row_count; }
  void DrawLine(int line, bool cursor);
  void DownOne();
  void UpOne();
  // Puts the cursor on another line of the same page.
  void MoveCursorTo(int line);

  Screen& screen_;
  ListStorage& list_;
  std::string title_;
  std::string_view header_;
  std::function<bool(size_t)> is_new_;
  int last_row_ = 24;  // L as read at the last full draw
};

}  // namespace tavi

#endif  // TAVI_VIEWS_LIST_SCREEN_H_
