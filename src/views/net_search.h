// The search across a net: `search` in the main menu (every board, the
// mails and the topics), in a board's note or response list (that board),
// in the mail list (the mails) and in the topic list (the topics). It asks
// for the text under "検索", searches the records one by one and lists the
// hits in the lists' own form; Enter opens a hit in its reader at its first
// match, ESC there comes back to the hits, ESC on the hits back to where
// the search started. A new search from the hits replaces them.
#ifndef TAVI_VIEWS_NET_SEARCH_H_
#define TAVI_VIEWS_NET_SEARCH_H_

#include "config/command.h"
#include "views/view_parts.h"

namespace tavi {

// Which records a search goes through.
struct SearchScope {
  bool topics = false;
  bool mails = false;
  bool articles = false;
  int board = -1;  // with `articles`: that board's alone, or every board (-1)

  static SearchScope Net() { return {true, true, true, -1}; }
  static SearchScope Board(int board) { return {false, false, true, board}; }
  static SearchScope Mails() { return {false, true, false, -1}; }
  static SearchScope Topics() { return {true, false, false, -1}; }
};

// Runs the search and its hit list; returns `top` when the user asked for
// the main menu, else `escape` (the search was given up, or its hits were
// left).
Command NetSearch(ViewParts& parts, const SearchScope& scope);

}  // namespace tavi

#endif  // TAVI_VIEWS_NET_SEARCH_H_
