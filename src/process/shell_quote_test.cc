/*
 * Compares the quoting of paths with exact expected text, for plain names, for names the shell
 * would interpret, and for a path appended to a command.
 */
#include "process/shell_quote.h"

#include <gtest/gtest.h>

namespace tavi {
namespace {

TEST(ShellQuoteTest, PlainPathsStayAsTheyAre) {
  // A "+" inside a path stays plain; only one at the end forces quotes.
  for (std::string_view path : {"/tmp/tavi.tmp", "a_b.c-d+e,f:g@h%i", "ABCxyz019", "-"}) {
    EXPECT_EQ(QuoteForShell(path), path);
  }
}

TEST(ShellQuoteTest, AnythingElseIsSingleQuoted) {
  // For "it's" the quote closes, an escaped quote follows, and a new one opens: 'it' \' 's'.
  struct Case {
    std::string_view path;
    std::string_view quoted;
  } cases[] = {
      {"", "''"},
      {"my file.txt", "'my file.txt'"},
      {"$(rm -rf ~);`x`|&<>*?[]!#~=\"\\\t", "'$(rm -rf ~);`x`|&<>*?[]!#~=\"\\\t'"},
      {"it's", "'it'\\''s'"},
      {"''", "''\\'''\\'''"},
      {"/log/表.txt", "'/log/表.txt'"},  // 95h 5Ch: the trail byte is a backslash
      {"a\nb", "'a\nb'"},
      {"/log/notes+", "'/log/notes+'"},  // a bare trailing "+" marks a command to edit
  };
  for (const auto& c : cases) EXPECT_EQ(QuoteForShell(c.path), c.quoted) << c.path;
}

TEST(ShellQuoteTest, PathArgumentFollowsOneSpace) {
  EXPECT_EQ(WithPathArgument("sedit", "/tmp/tavi.tmp"), "sedit /tmp/tavi.tmp");
  EXPECT_EQ(WithPathArgument("fin -w 70", "/tmp/a b"), "fin -w 70 '/tmp/a b'");
}

}  // namespace
}  // namespace tavi
