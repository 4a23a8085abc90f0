/*
 * Checks ExpandTemplate against fixed values and times, comparing whole results. An expected
 * string ends in a line break even where the template has none, since the expander closes a last
 * piece that holds text.
 */
#include "pad/template_expander.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/memory_env.h"

namespace tavi {
namespace {

// The text fields are views, so a test that sets its own must keep the string alive as long as the
// result is in use.
TemplateValues Values(platform::DateTime now) {
  TemplateValues v;
  v.handle = "山田";
  v.id = "TARO0001";
  v.board = "CHAT";
  v.note = 12;
  v.response = 3;
  v.now = now;
  return v;
}

// In "((handle))" no name starts at the outer parenthesis, so it is copied and the scan finds
// "(handle)" one character later. Minutes and seconds are padded to two digits; hours, months and
// days are not.
TEST(TemplateExpanderTest, DefaultTemplates) {
  TemplateValues v = Values({2001, 3, 5, 9, 5, 7});
  EXPECT_EQ(ExpandTemplate("- from (id) ((handle)) in <(board)> note (note) res (res) -", v),
            "- from TARO0001 (山田) in <CHAT> note 12 res 3 -\n");
  EXPECT_EQ(ExpandTemplate("- from (id) ((handle)) in #(res) -", v),
            "- from TARO0001 (山田) in #3 -\n");
  EXPECT_EQ(ExpandTemplate("written at (hour):(min):(sec) '(year) (month)/(day)", v),
            "written at 9:05:07 '2001 3/5\n");
  EXPECT_EQ(ExpandTemplate("", v), "");
}

// "(year)" changes form at 2000 while "(year2)" starts again from 0: 1999 gives 99 and 99, 2000
// gives 2000 and 0. In the last case 26 and the padded 09 join to "2609".
TEST(TemplateExpanderTest, YearsAndTimes) {
  struct Case {
    platform::DateTime now;
    std::string text, expanded;
  } cases[] = {
      {{2001, 3, 5, 9, 5, 0}, "(year)/(month)/(day) (year2)", "2001/3/5 1\n"},
      {{1999, 12, 31, 23, 59, 58}, "(year) (year2) (hour):(min):(sec)", "99 99 23:59:58\n"},
      {{2000, 1, 1, 0, 0, 0}, "(year) (year2) (hour):(min)", "2000 0 0:00\n"},
      {{2026, 7, 4, 12, 30, 9}, "(year2)(sec)", "2609\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandTemplate(c.text, Values(c.now)), c.expanded) << c.text;
}

TEST(TemplateExpanderTest, LineBreaksAndScanning) {
  TemplateValues v = Values({2001, 3, 5, 9, 5, 7});
  struct Case {
    std::string text, expanded;
  } cases[] = {
      {"(nl)", "\n"},
      {"(nl)(board)", "\nCHAT\n"},
      {"a(nl)b(nl)", "a\nb\n"},
      {"(nl)(nl)", "\n\n"},
      // Unknown names and broken ones stay as written.
      {"(nick) (board", "(nick) (board\n"},
      {"((id))", "(TARO0001)\n"},
      // Double-byte characters pass whole, 5Ch trail byte included.
      {"表(note)〉", "表12〉\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandTemplate(c.text, v), c.expanded) << c.text;
  // A value is not scanned again.
  v.board = "(id)(nl)";
  // The inserted "(id)(nl)" stays literal; the break at the end is the one added after the last
  // piece.
  EXPECT_EQ(ExpandTemplate("<(board)>", v), "<(id)(nl)>\n");
}

TEST(TemplateExpanderTest, LongExpansionsAreKeptWhole) {
  TemplateValues v = Values({2001, 3, 5, 9, 5, 7});
  // Two copies make 400 bytes, past the 255 of a line.
  std::string board(200, 'B');
  v.board = board;
  EXPECT_EQ(ExpandTemplate("(board)(board)", v), board + board + "\n");
}

}  // namespace
}  // namespace tavi
