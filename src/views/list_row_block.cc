/*
 * Fills a list whose row count is known beforehand: memory is taken once, then rows are written by
 * index, not appended.
 */
#include "views/list_row_block.h"

#include <cstring>
#include <limits>
#include <new>

#include "base/exit_program.h"
#include "sjis/sjis.h"

namespace tavi {

bool TakeListRows(ListStorage& list, size_t rows) {
  list.row_articles.clear();
  if (rows == 0) return true;
  // Keeps the byte size of the block from wrapping to a small number, which would let later rows
  // be written past its end.
  if (rows > std::numeric_limits<size_t>::max() / kListRowTextBytes) return false;
  if (!TryAllocateParagraphs(list.texts, rows * kParagraphsPerListRow)) return false;
  try {
    // The table gets its full length here because BuildRecordRows assigns its entries by index.
    list.row_articles.resize(rows);
  } catch (const std::bad_alloc&) {
    ReleaseParagraphs(list.texts);
    return false;
  }
  return true;
}

void BuildRecordRows(ListStorage& list, size_t count, std::string_view too_many,
                     const std::function<std::string(size_t)>& row_text) {
  if (!TakeListRows(list, count)) ExitProgram(std::string(too_many));
  for (size_t i = 0; i < count; ++i) {
    list.row_articles[i] = static_cast<uint32_t>(i);
    SetListRowText(list, i, row_text(i));
  }
  // Set only after all the texts are in place.
  list.row_count = count;
}

void SetListRowText(ListStorage& list, size_t row, std::string_view text) {
  char* p = reinterpret_cast<char*>(list.texts.data()) + row * kListRowTextBytes;
  size_t n = sjis::BoundaryAtOrBefore(text, kListRowTextBytes - 1);
  std::memcpy(p, text.data(), n);
  p[n] = '\0';
}

}  // namespace tavi
