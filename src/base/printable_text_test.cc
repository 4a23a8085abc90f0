/*
 * Runs each text through both functions, since they may differ only at an LF.
 */
#include "base/printable_text.h"

#include <gtest/gtest.h>

namespace tavi {
namespace {

TEST(PrintableTextTest, ControlBytesBecomeQuestionMarks) {
  // `line` is expected from PrintableText, `message` from PrintableMessage: "one\ntwo\r\n" loses
  // its CR in both. The text holding a NUL is built with its length, 6, or it would stop after
  // "a".
  struct Case {
    std::string text, line, message;
  } cases[] = {
      {"pc0610.log", "pc0610.log", "pc0610.log"},
      {"pc\x1b]0;pwned\x07.log", "pc?]0;pwned?.log", "pc?]0;pwned?.log"},
      {"a\x1b[2Jb\x7f", "a?[2Jb?", "a?[2Jb?"},
      {"one\ntwo\r\n", "one?two??", "one\ntwo?\n"},
      {std::string("a\0b\tc\x1b", 6), "a?b?c?", "a?b?c?"},
      // Shift-JIS trail bytes are never control bytes: 表 (95h 5Ch) stays.
      {"\x95\x5c\x1b\x88\x9f", "\x95\x5c?\x88\x9f", "\x95\x5c?\x88\x9f"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrintableText(c.text), c.line) << c.text;
    EXPECT_EQ(PrintableMessage(c.text), c.message) << c.text;
  }
}

}  // namespace
}  // namespace tavi
