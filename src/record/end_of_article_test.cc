/*
 * Checks EndsArticle against a table of line pairs, with two small lambdas deciding what counts as
 * a section line or a board prompt.
 */
#include "record/end_of_article.h"

#include <gtest/gtest.h>

#include <string>

namespace tavi {
namespace {

TEST(EndsArticleTest, SectionLinesAndBoardPromptsBoundArticles) {
  // Stand-ins for the scanner's tests: section lines begin with "Note " or
  // "MAIN>", board prompts are "<NAME>".
  CaptureLineTests tests{
      [](std::string_view l) { return l.starts_with("Note ") || l.starts_with("MAIN>"); },
      [](std::string_view l) { return l.size() > 2 && l.front() == '<' && l.back() == '>'; }};
  // A section line as `earlier` ends the article with or without text after it. A prompt does so
  // only before an empty line, a section line or another prompt: "<BOARD>" then "text" gives
  // false.
  struct Case {
    std::string earlier, later;
    bool ends;
  } cases[] = {
      {"Note 12(BOARD)", "text", true},
      {"MAIN>", "", true},
      {"<BOARD>", "", true},
      {"<BOARD>", "Note 3(BOARD)", true},
      {"<BOARD>", "<OTHER>", true},
      {"<BOARD>", "text", false},
      {"text", "Note 3(BOARD)", false},
      {"text", "<BOARD>", false},
      {"text", "", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EndsArticle(c.earlier, c.later, tests), c.ends) << c.earlier << " / " << c.later;
  }
}

}  // namespace
}  // namespace tavi
