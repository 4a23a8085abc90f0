// The lines of a text in the pager's buffer that a search looks at: not the
// lines of a complete encoded block (shown line by line with `presscode`
// off), nor a block's notice (shown in its place with `presscode` on). A
// block the text ends inside is searched: its lines are the text's own.
#ifndef TAVI_PAGER_SEARCHABLE_LINES_H_
#define TAVI_PAGER_SEARCHABLE_LINES_H_

#include <vector>

#include "pager/pager_buffer.h"

namespace tavi {

// One flag per line 0 .. total_lines - 1: true for a line to search.
std::vector<bool> SearchableLines(const PagerBuffer& buffer);

}  // namespace tavi

#endif  // TAVI_PAGER_SEARCHABLE_LINES_H_
