/*
 * Runs PrintableText over a table of texts and layouts and compares each result with the expected
 * string.
 */
#include "platform/printable_text.h"

#include <gtest/gtest.h>

namespace tavi::platform {
namespace {

// The text holding a NUL is built with its length, 6, as a bare literal would end at the NUL and
// leave "a".
TEST(PrintableTextTest, ControlBytesInTheirCaretFormButTheLayouts) {
  struct Case {
    std::string text, layout, shown;
  } cases[] = {
      {"pc0610.log", "", "pc0610.log"},
      {"pc\x1b]0;pwned\x07.log", "", "pc^[]0;pwned^G.log"},
      {"a\x1b[2Jb\x7f", "", "a^[[2Jb^?"},
      {"one\ntwo\r\n", "", "one^Jtwo^M^J"},
      {"one\ntwo\r\n", "\n", "one\ntwo^M\n"},
      {std::string("a\0b\tc\x1b", 6), "\t", "a^@b\tc^["},
      // Shift-JIS trail bytes are never control bytes: 表 (95h 5Ch) stays.
      {"\x95\x5c\x1b\x88\x9f", "", "\x95\x5c^[\x88\x9f"},
      {"", "", ""},
  };
  // A mismatch does not stop the loop; the input text printed tells which case failed.
  for (const Case& c : cases) EXPECT_EQ(PrintableText(c.text, c.layout), c.shown) << c.text;
}

}  // namespace
}  // namespace tavi::platform
