// Where an article ends in a capture log: at a section line (a note header,
// a prompt, the end of a scan or connection), or at a board prompt line that
// is followed by a section line, another board prompt line or an empty line.
#ifndef TAVI_RECORD_END_OF_ARTICLE_H_
#define TAVI_RECORD_END_OF_ARTICLE_H_

#include <functional>
#include <string_view>

#include "config/settings.h"

namespace tavi {

// The scanner's tests for the two kinds of line that bound an article.
struct CaptureLineTests {
  std::function<bool(std::string_view)> is_section_line;
  std::function<bool(std::string_view)> is_board_prompt_line;
};

// The scanner's tests for the net's dialect; `settings` must outlive them.
CaptureLineTests ScannerLineTests(const Settings& settings);

// The end-of-article test for two consecutive lines, `earlier` first.
bool EndsArticle(std::string_view earlier, std::string_view later, const CaptureLineTests& tests);

}  // namespace tavi

#endif  // TAVI_RECORD_END_OF_ARTICLE_H_
