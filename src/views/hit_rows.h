// The rows of the search's hit list, in the lists' own form: where the
// record is (its board's name, "メール", "トピック"), its number (a note's,
// with the response's after a point), the writer, the title and the first
// line holding a match, each cut and padded to its columns. A row is
// written at screen column 3 and fills columns 3-76.
#ifndef TAVI_VIEWS_HIT_ROWS_H_
#define TAVI_VIEWS_HIT_ROWS_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace tavi {

inline constexpr std::string_view kHitListHeader =
    "Where___ Num_____ Writer______ Title_____________ Line____";

struct HitRowFields {
  std::string_view where;
  std::string_view number;
  std::string_view writer;
  std::string_view title;
  std::string_view line;  // the first line holding a match
  size_t match = 0;       // where in it the match starts
};

// The number column of an article: "12" for a base note, "12.3" for its
// third response.
std::string ArticleNumber(unsigned note, unsigned response);

// The row text (at most 74 columns). The line is shown from a little
// before its match, so that the match is on screen however far along the
// line it stands. A control byte of the line is left for the screen to
// draw as the reader does; tabs, NULs and control bytes of the other
// fields become spaces.
std::string HitRowText(const HitRowFields& fields);

}  // namespace tavi

#endif  // TAVI_VIEWS_HIT_ROWS_H_
