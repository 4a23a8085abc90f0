// The author of an article, read from the header line that names it
// ("From : TARO0001 (Taro)", "Author: ...", "Sender : ...").
#ifndef TAVI_RECORD_AUTHOR_LINE_H_
#define TAVI_RECORD_AUTHOR_LINE_H_

#include <string>
#include <string_view>

namespace tavi {

struct Author {
  std::string id;      // at most 8 columns; "********" when the line names none
  std::string handle;  // at most 17 columns; "謎" when the line has no "("
};

// The id follows the first of "Author", "Sender", "From" (spaces and ':'
// after it skipped) up to the next space; the handle is the text between the
// first "(" after the id and the last ")" after that, or the end of the line
// when no ")" follows.
Author ParseAuthorLine(std::string_view line);

}  // namespace tavi

#endif  // TAVI_RECORD_AUTHOR_LINE_H_
