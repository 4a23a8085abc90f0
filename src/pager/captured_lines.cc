#include "pager/captured_lines.h"

#include <algorithm>

namespace tavi {
namespace {

bool Searchable(const std::vector<bool>& searchable, int line) {
  return line >= 0 && static_cast<size_t>(line) < searchable.size() &&
         searchable[static_cast<size_t>(line)];
}

}  // namespace

CapturedLine::CapturedLine(const PagerBuffer& buffer, const std::vector<bool>& searchable,
                           int line)
    : first_(line), end_(line + 1) {
  if (Searchable(searchable, line)) {
    while (buffer.Continues(first_) && Searchable(searchable, first_ - 1)) --first_;
    while (end_ < buffer.total_lines && buffer.Continues(end_) && Searchable(searchable, end_)) {
      ++end_;
    }
  }
  starts_.push_back(0);
  if (end_ - first_ == 1) {
    text_ = buffer.Line(first_);
  } else {
    for (int i = first_; i < end_; ++i) {
      // A TAB the cut dropped is the captured line's, between the pieces.
      if (i > first_ && buffer.ContinuationOf(i) == LineContinuation::kContinuesAfterTab) {
        joined_ += '\t';
        starts_.back() = joined_.size();
      }
      joined_ += buffer.Line(i);
      starts_.push_back(joined_.size());
    }
    text_ = joined_;
    return;
  }
  starts_.push_back(text_.size());
}

int CapturedLine::LineOf(size_t offset) const {
  // The last piece starting at or before the offset (a piece may be empty
  // only where nothing is cut, so ties go to the later piece).
  auto after = std::upper_bound(starts_.begin(), starts_.end() - 1, offset);
  return first_ + static_cast<int>(after - starts_.begin()) - 1;
}

MatchSpans CapturedLine::SpansOn(const std::vector<sjis::TextMatch>& matches, int line) const {
  MatchSpans spans;
  if (line < first_ || line >= end_) return spans;
  const size_t from = StartOf(line), to = StartOf(line + 1);
  for (const sjis::TextMatch& m : matches) {
    const size_t begin = std::max(m.begin, from), end = std::min(m.end, to);
    if (begin < end) spans.push_back({begin - from, end - begin});
  }
  return spans;
}

}  // namespace tavi
