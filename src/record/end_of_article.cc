/*
 * Joins the scanner's line tests into one decision over two neighbouring lines.
 */
#include "record/end_of_article.h"

#include "logindex/scanner.h"

namespace tavi {

CaptureLineTests ScannerLineTests(const Settings& settings) {
  return {
      [&settings](std::string_view line) { return logindex::IsSectionLine(line, settings); },
      [&settings](std::string_view line) {
        return logindex::BoardPromptName(line, *settings.dialect).has_value();
      }};
}

bool EndsArticle(std::string_view earlier, std::string_view later, const CaptureLineTests& tests) {
  if (tests.is_section_line(earlier)) return true;
  // A board prompt followed by ordinary text stays part of the article; an empty later, as passed
  // when the log has no further line, ends it.
  return tests.is_board_prompt_line(earlier) &&
         (later.empty() || tests.is_section_line(later) || tests.is_board_prompt_line(later));
}

}  // namespace tavi
