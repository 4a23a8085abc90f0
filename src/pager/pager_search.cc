#include "pager/pager_search.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "pager/captured_lines.h"
#include "pager/searchable_lines.h"
#include "screen/screen.h"
#include "screen/popups.h"

namespace tavi {

const sjis::SearchPattern& PagerSearch::Pattern() {
  if (compiled_ != screen_.state.search) {
    compiled_ = screen_.state.search;
    pattern_ = sjis::SearchPattern(compiled_);
  }
  return pattern_;
}

int PagerSearch::Find(int from, const std::vector<bool>& searchable) {
  const sjis::SearchPattern& pattern = Pattern();
  // Each captured line whole, from the one `from` is a piece of: the line
  // found is the display line where a match begins.
  from = std::max(from, 0);
  for (int line = from; line < view_.TotalLines();) {
    if (!searchable[static_cast<size_t>(line)]) {
      ++line;
      continue;
    }
    const CapturedLine captured(buffer_, searchable, line);
    for (const sjis::TextMatch& m : pattern.Matches(captured.text())) {
      const int at = captured.LineOf(m.begin);
      if (at >= from) return at;
    }
    line = captured.end();
  }
  return -1;
}

void PagerSearch::Highlight(std::vector<bool> searchable) {
  // The lines of complete encoded blocks (and their notices) are never
  // matches, as they are never searched; a match a cut splits is shown on
  // both of its display lines.
  view_.Highlight([pattern = Pattern(), searchable = std::move(searchable),
                   &buffer = buffer_](int line, std::string_view) {
    bool searched = line >= 0 && static_cast<size_t>(line) < searchable.size() &&
                    searchable[static_cast<size_t>(line)];
    if (!searched) return MatchSpans{};
    const CapturedLine captured(buffer, searchable, line);
    return captured.SpansOn(pattern.Matches(captured.text()), line);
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
  std::vector<bool> searchable = SearchableLines(buffer_);
  int line = Find(from, searchable);
  Highlight(std::move(searchable));
  if (line < 0) {
    // On the message line without waiting: the next key acts as always
    // (ClearNotice takes the box away first).
    view_.FullDraw();
    MessageLine(screen_, kNotFound);
    Present(screen_);
    notice_ = true;
    return;
  }
  found_ = line;
  view_.ShowLineAtTop(line);
}

void PagerSearch::ClearNotice() {
  if (!notice_) return;
  notice_ = false;
  view_.FullDraw();
}

void PagerSearch::FirstDraw() {
  const bool wanted = buffer_.show_first_match && !Pattern().empty();
  buffer_.show_first_match = false;
  int line = -1;
  if (wanted) {
    std::vector<bool> searchable = SearchableLines(buffer_);
    line = Find(buffer_.header_lines, searchable);
    Highlight(std::move(searchable));
  }
  if (line < 0) {
    view_.FullDraw();
    return;
  }
  found_ = line;
  view_.ShowLineAtTop(line);
}

}  // namespace tavi
