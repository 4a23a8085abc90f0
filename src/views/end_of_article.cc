/*
 * A section line ends the article by itself; a board prompt line needs the line after it to agree.
 */
#include "views/end_of_article.h"

namespace tavi {

bool EndsArticle(std::string_view earlier, std::string_view later, const CaptureLineTests& tests) {
  if (tests.is_section_line(earlier)) return true;
  return tests.is_board_prompt_line(earlier) &&
         (later.empty() || tests.is_section_line(later) || tests.is_board_prompt_line(later));
}

}  // namespace tavi
