// Building the rows of the note list of a board and of the response list of
// a note into the list storage. The index says which articles there are and
// where they lie; every row's title, author and subject are read back from
// the capture log at the article's offset.
//
// A list of the original system held at most 800 rows, the memory of one
// DOS block, and a board with more notes ended the whole program, so that a
// long archive could never be listed again. Here a list takes as many rows
// as the board has notes; only when their memory cannot be had does it end,
// with "ノートが多すぎます" beyond 800 rows and the failed allocation
// ("メモリの割り当てに失敗しました") within them, as before.
#ifndef TAVI_VIEWS_LIST_BUILDING_H_
#define TAVI_VIEWS_LIST_BUILDING_H_

#include <cstddef>
#include <functional>
#include <string_view>

#include "base/line_buffer.h"
#include "base/memory_services.h"
#include "config/settings.h"
#include "logindex/log_index.h"
#include "platform/env.h"
#include "views/list_storage.h"

namespace tavi {

// The rows an original list held at most.
inline constexpr size_t kDosListRows = 800;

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
// "トピックが多すぎます") beyond 800 rows, where the original list would have
// stopped, and with "メモリの割り当てに失敗しました" within them.
void TakeRows(const ListBuilding& building, ListStorage& list, size_t rows,
              std::string_view too_many);
// Appends a row: the record it stands for and its text (at most 79 bytes).
void AddRow(ListStorage& list, size_t article, std::string_view text);

// Each forgets the stored list first, then builds the rows and records the
// list's kind and key. A log that was shortened or rewritten since the scan
// ends the program ("ログが不正な手段で書き換えられています").
void BuildNoteList(const ListBuilding& building, ListStorage& list, int board);
void BuildResponseList(const ListBuilding& building, ListStorage& list, int board, int note);

}  // namespace tavi

#endif  // TAVI_VIEWS_LIST_BUILDING_H_
