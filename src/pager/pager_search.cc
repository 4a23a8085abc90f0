#include "pager/pager_search.h"

#include <algorithm>
#include <string>
#include <vector>

#include "pager/searchable_lines.h"
#include "screen/keyboard.h"
#include "screen/popups.h"

namespace tavi {

MatchSpans FindInLine(const sjis::SearchPattern& pattern, std::string_view line) {
  MatchSpans spans;
  for (const sjis::TextMatch& m : pattern.Matches(line)) {
    spans.push_back({m.begin, m.end - m.begin});
  }
  return spans;
}

const sjis::SearchPattern& PagerSearch::Pattern() {
  if (compiled_ != screen_.state.search) {
    compiled_ = screen_.state.search;
    pattern_ = sjis::SearchPattern(compiled_);
  }
  return pattern_;
}

int PagerSearch::Find(int from) {
  const sjis::SearchPattern& pattern = Pattern();
  const std::vector<bool> searchable = SearchableLines(buffer_);
  for (int line = std::max(from, 0); line < view_.TotalLines(); ++line) {
    bool searched = searchable[static_cast<size_t>(line)];
    if (searched && pattern.LineMatches(buffer_.Line(line))) return line;
  }
  return -1;
}

void PagerSearch::Highlight() {
  // The lines of complete encoded blocks (and their notices) are never
  // matches, as they are never searched.
  view_.Highlight([pattern = Pattern(), searchable = SearchableLines(buffer_)](
                      int line, std::string_view text) {
    bool searched = line >= 0 && static_cast<size_t>(line) < searchable.size() &&
                    searchable[static_cast<size_t>(line)];
    return searched ? FindInLine(pattern, text) : MatchSpans{};
  });
}

void PagerSearch::Run(Command command) {
  std::string& last = screen_.state.search;
  if (command == Command::search) {
    std::string typed;
    if (InputBox(screen_, kSearchPrompt, typed, kSearchWidth, "search") != InputEnd::kEnter) {
      view_.FullDraw();
      return;
    }
    if (!typed.empty()) {
      last = typed;
      found_ = -1;
    }
  }
  if (Pattern().empty()) {
    view_.FullDraw();
    return;
  }
  // On from the first body line, past the line the last search showed while
  // that is still on screen.
  int from = view_.FirstBodyLine();
  if (found_ >= from && found_ < from + view_.last_row()) from = found_ + 1;
  else if (command == Command::searchnext) from += 1;
  int line = Find(from);
  Highlight();
  if (line < 0) {
    view_.FullDraw();
    MessageLine(screen_, kNotFound);
    WaitKey(screen_);
    view_.FullDraw();
    return;
  }
  found_ = line;
  view_.ShowLineAtTop(line);
}

void PagerSearch::FirstDraw() {
  const bool wanted = buffer_.show_first_match && !Pattern().empty();
  buffer_.show_first_match = false;
  int line = -1;
  if (wanted) {
    Highlight();
    line = Find(buffer_.header_lines);
  }
  if (line < 0) {
    view_.FullDraw();
    return;
  }
  found_ = line;
  view_.ShowLineAtTop(line);
}

}  // namespace tavi
