// Building the rows of the note list of a board and of the response list of
// a note into the list storage. The index says which articles there are and
// where they lie; every row's title, author and subject are read back from
// the capture log at the article's offset.
//
// A list has no fixed number of rows: a board of a long archive holds
// thousands of notes, and a cap would end the program every time the board
// was opened, so that it could never be read again. A list takes as many
// rows as there are notes (or articles) and ends the program only when their
// memory cannot be had.
#ifndef TAVI_VIEWS_LIST_BUILDING_H_
#define TAVI_VIEWS_LIST_BUILDING_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_services.h"
#include "base/line_buffer.h"
#include "base/memory_services.h"
#include "config/settings.h"
#include "logindex/log_index.h"
#include "platform/env.h"
#include "record/author_line.h"
#include "views/list_storage.h"

namespace tavi {

// Up to this many rows (the row texts of one 64 KB segment) memory that
// cannot be had is a failed allocation ("メモリの割り当てに失敗しました");
// beyond them the list has more rows than the memory holds (its "too many"
// message, see TakeRows).
inline constexpr size_t kSegmentRows = 800;

// Takes memory for a list's row texts: false when it cannot be had (and the
// block is left as it was).
using RowMemory = std::function<bool(ParagraphBlock& block, size_t paragraphs)>;

// What building a list reads: the logs through the Env (in `logdir`), the
// shared line buffer the lines pass through, the index with its header style.
struct ListBuilding {
  platform::Env& env;
  const Settings& settings;
  LineBuffer& line;
  const logindex::LogIndex& index;
  RowMemory row_memory = TryResizeParagraphs;
};

// Room for the row texts and the row table of a list of `rows` rows (none
// for none) in the emptied list storage. When the memory cannot be had the
// program ends: with `too_many` ("ノートが多すぎます", "メールが多すぎます",
// "トピックが多すぎます") beyond kSegmentRows rows, and with
// "メモリの割り当てに失敗しました" within them.
void TakeRows(const ListBuilding& building, ListStorage& list, size_t rows,
              std::string_view too_many);
// Appends a row: the record it stands for and its text (at most 79 bytes).
void AddRow(ListStorage& list, size_t article, std::string_view text);

// What a list shows before the rest of its rows are read: once every row's
// record is known, `cursor_row` places the cursor (and gives its row); the
// rows within `page_rows` of it, all that a first page can show, are read,
// and `show` draws them. The other rows are read after.
struct FirstPage {
  std::function<size_t(ListStorage& list)> cursor_row;
  size_t page_rows = 0;
  std::function<void()> show;
};

// The logs a list reads its rows from, each opened once for the whole build
// (the first time a row needs it) and read a few KiB at each record: a row
// reads its header lines, not the 64 KiB after them.
class RowLogs {
 public:
  explicit RowLogs(const ListBuilding& building);

  // The log of the table's `log_file` at `offset`, opened in text mode. A
  // log the table does not hold ends the program
  // ("ログが不正な手段で書き換えられています"), one that cannot be opened
  // with its path.
  File& At(size_t log_file, uint64_t offset);

 private:
  const ListBuilding& b_;
  std::vector<std::optional<File>> files_;
};

// Fills the texts of the rows [0, list.row_count), whose records are all
// set, with `make_row` of each row's record: with `first`, those a first
// page can show first, which it then shows, then the others.
void FillRows(ListStorage& list, const FirstPage* first,
              const std::function<std::string(size_t record)>& make_row);

// Each forgets the stored list first, then builds the rows (those of
// `first` first) and records the list's kind and key. A log that was
// shortened or rewritten since the scan ends the program
// ("ログが不正な手段で書き換えられています").
void BuildNoteList(const ListBuilding& building, ListStorage& list, int board,
                   const FirstPage* first = nullptr);
void BuildResponseList(const ListBuilding& building, ListStorage& list, int board, int note,
                       const FirstPage* first = nullptr);

// The author of an article as its response-list row has it: the line the
// reader parses when it shows the article.
Author ResponseRowAuthor(const ListBuilding& building, size_t article);

}  // namespace tavi

#endif  // TAVI_VIEWS_LIST_BUILDING_H_
