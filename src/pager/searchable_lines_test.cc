/*
 * Runs SearchableLines over small in-memory texts and compares the flag of each line with a
 * hand-written list. A helper turns a list of strings into a PagerBuffer, and the table of cases
 * covers closed blocks, an unclosed one and notices.
 */
#include "pager/searchable_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/memory_services.h"
#include "pager/pager_buffer_size.h"

namespace tavi {
namespace {

std::vector<bool> Searchable(const std::vector<std::string>& lines) {
  PagerBuffer buffer;
  // The extra line keeps the request above zero for an empty list.
  buffer.lines = AllocateParagraphs(PagerParagraphs(static_cast<int>(lines.size()) + 1));
  buffer.capacity = static_cast<int>(lines.size()) + 1;
  for (size_t i = 0; i < lines.size(); ++i) buffer.SetLine(static_cast<int>(i), lines[i]);
  buffer.total_lines = static_cast<int>(lines.size());
  std::vector<bool> searchable = SearchableLines(buffer);
  // The flags are a vector of their own, so the paragraphs can go before it is returned.
  ReleaseParagraphs(buffer.lines);
  return searchable;
}

TEST(SearchableLinesTest, CompleteBlocksAndNoticesAreLeftOut) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<bool> searchable;
  } cases[] = {
      {"a uuencoded block, from begin to end",
       {"Title", "before", "begin 644 a.txt", "M86)C", "begin 644 inner", "end", "after"},
       {true, true, false, false, false, false, true}},
      {"an ish block counts its lines",
       {"<<< a.lzh for ish [ 6 ] >>>", "x", "", "end of it", "after"},
       {false, false, false, false, true}},
      {"a block the text ends inside is searched",
       {"text", "begin 644 b.txt", "M86)C"},
       {true, true, true}},
      {"notices shown with presscode on",
       {"text", std::string(CompleteBlockNotice(EncodedBlockKind::kUuencode)),
        std::string(IncompleteBlockNotice(EncodedBlockKind::kIsh)), "more"},
       {true, false, false, true}},
  };
  for (const Case& c : cases) EXPECT_EQ(Searchable(c.lines), c.searchable) << c.what;
}

}  // namespace
}  // namespace tavi
