#include "pager/searchable_lines.h"

#include "pager/encoded_block.h"

namespace tavi {
namespace {

// The notices the reader shows in place of blocks: looked up once, as every
// line of every record searched is held against them.
class Notices {
 public:
  Notices() {
    size_t n = 0;
    for (EncodedBlockKind kind : {EncodedBlockKind::kUuencode, EncodedBlockKind::kIsh}) {
      notices_[n++] = CompleteBlockNotice(kind);
      notices_[n++] = IncompleteBlockNotice(kind);
    }
  }
  bool Holds(std::string_view line) const {
    for (std::string_view notice : notices_) {
      if (line == notice) return true;
    }
    return false;
  }

 private:
  std::string_view notices_[4];
};

}  // namespace

std::vector<bool> SearchableLines(const PagerBuffer& buffer) {
  static const Notices notices;
  const int total = buffer.total_lines;
  std::vector<bool> searchable(static_cast<size_t>(total > 0 ? total : 0), true);
  for (int i = 0; i < total; ++i) {
    const std::string_view line = buffer.Line(i);
    if (notices.Holds(line)) {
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
