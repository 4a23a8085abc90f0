// Room for the rows of a list being built: one row-text block of 80-byte
// rows (5 paragraphs each) and the row table, as many rows as the list
// will have.
#ifndef TAVI_VIEWS_LIST_ROW_BLOCK_H_
#define TAVI_VIEWS_LIST_ROW_BLOCK_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "views/list_storage.h"

namespace tavi {

inline constexpr size_t kParagraphsPerListRow = kListRowTextBytes / ParagraphBlock::kParagraph;
static_assert(kParagraphsPerListRow * ParagraphBlock::kParagraph == kListRowTextBytes);

// Takes a zeroed block for `rows` rows into an empty (invalidated) list
// and sizes its row table; no block for none. False, with the list left
// empty, when the memory cannot be had: the caller names what there were
// too many of.
bool TakeListRows(ListStorage& list, size_t rows);

// Builds a list of `count` rows, row i for record i, its text made by
// `row_text`; `too_many` ends the program when the rows cannot be had.
void BuildRecordRows(ListStorage& list, size_t count, std::string_view too_many,
                     const std::function<std::string(size_t)>& row_text);

// Row `row`'s text: at most 79 bytes of `text`, no character split, with
// the NUL after them.
void SetListRowText(ListStorage& list, size_t row, std::string_view text);

}  // namespace tavi

#endif  // TAVI_VIEWS_LIST_ROW_BLOCK_H_
