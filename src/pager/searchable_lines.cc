#include "pager/searchable_lines.h"

#include "pager/encoded_block.h"

namespace tavi {

std::vector<bool> SearchableLines(const PagerBuffer& buffer) {
  const int total = buffer.total_lines;
  std::vector<bool> searchable(static_cast<size_t>(total > 0 ? total : 0), true);
  for (int i = 0; i < total; ++i) {
    const std::string_view line = buffer.Line(i);
    if (IsBlockNotice(line)) {
      searchable[static_cast<size_t>(i)] = false;
      continue;
    }
    // The display-line reader's test, line by line as it reads a block:
    // lines that look like another block's start are part of this one.
    EncodedBlock block;
    if (!StartsEncodedBlock(line, block)) continue;
    int end = i + 1;
    while (end < total && !EndsEncodedBlock(buffer.Line(end), block)) ++end;
    if (end == total) continue;
    for (int k = i; k <= end; ++k) searchable[static_cast<size_t>(k)] = false;
    i = end;
  }
  return searchable;
}

}  // namespace tavi
