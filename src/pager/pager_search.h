// Finding a text in what the pager shows: `search` asks for it under
// "検索" (an empty answer takes the text last searched for), `searchnext`
// takes the last one; the view then shows the next line holding a match as
// the first body line, every match on screen in reverse video. Past the
// last match the message line says "見つかりません".
#ifndef TAVI_PAGER_PAGER_SEARCH_H_
#define TAVI_PAGER_PAGER_SEARCH_H_

#include <string>
#include <string_view>
#include <vector>

#include "config/command.h"
#include "pager/pager_buffer.h"
#include "pager/pager_view.h"
#include "screen/screen_state.h"
#include "sjis/text_search.h"

namespace tavi {

inline constexpr std::string_view kSearchPrompt = "検索";
inline constexpr std::string_view kNotFound = "見つかりません";
// The width of the search prompt's text.
inline constexpr int kSearchWidth = 60;

// The pager's search over one showing of the buffer: which line the last
// search stopped at, so that the next goes on after it even where the last
// screen could not bring that line to the top.
class PagerSearch {
 public:
  PagerSearch(Screen& screen, PagerBuffer& buffer, PagerView& view)
      : screen_(screen), buffer_(buffer), view_(view) {}

  // `search` or `searchnext`; the view is drawn again.
  void Run(Command command);
  // Draws the view again over the "見つかりません" shown last, if any: called
  // with every command read, before it acts, so a scroll never moves the
  // box with the text.
  void ClearNotice();
  // The view's first draw: at the first body line holding a match when the
  // buffer's `show_first_match` asks for it (the flag is cleared).
  void FirstDraw();

 private:
  // The pattern of the text last searched for.
  const sjis::SearchPattern& Pattern();
  // The first line from `from` on that holds a match, or -1; `searchable`
  // is SearchableLines of the buffer, taken once per search for both.
  int Find(int from, const std::vector<bool>& searchable);
  void Highlight(std::vector<bool> searchable);

  Screen& screen_;
  PagerBuffer& buffer_;
  PagerView& view_;
  int found_ = -1;  // the line the last search showed
  bool notice_ = false;  // "見つかりません" covers the view
  std::string compiled_;  // the text `pattern_` was made from
  sjis::SearchPattern pattern_;
};

}  // namespace tavi

#endif  // TAVI_PAGER_PAGER_SEARCH_H_
