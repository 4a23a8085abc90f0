#include "platform/utf8_text.h"

#include <gtest/gtest.h>

namespace tavi::platform {
namespace {

TEST(Utf8TextTest, WellFormedUtf8) {
  struct Case {
    std::string text;
    bool utf8;
  } cases[] = {
      {"", true},
      {"ascii", true},
      {"\xE4\xBC\x9A\xE8\xAD\xB0", true},         // 会議
      {"\xF0\x9F\x98\x80", true},                 // U+1F600
      {"\xC3\xBD", true},                         // ý
      {"\x89\xEF\x8B\x63", false},                // 会議 in Shift-JIS
      {"\xB1\xB2", false},                        // half-width kana in Shift-JIS
      {"\xC0\xAF", false},                        // an overlong "/"
      {"\xE0\x80\xAF", false},                    // another
      {"\xED\xA0\x80", false},                    // a surrogate
      {"\xF4\x90\x80\x80", false},                // past U+10FFFF
      {"\xE4\xBC", false},                        // cut short
      {"\x80", false},                            // a stray continuation byte
  };
  for (const Case& c : cases) EXPECT_EQ(IsUtf8(c.text), c.utf8) << c.text;
}

TEST(Utf8TextTest, ToShiftJisWithTheFirstCharacterWithoutAForm) {
  Utf8Conversion ok = Utf8ToShiftJis("a\xE4\xBC\x9A\xE2\x91\xA0\xEF\xBD\xB1");  // a会①ｱ
  EXPECT_EQ(ok.sjis, "a\x89\xEF\x87\x40\xB1");
  EXPECT_FALSE(ok.unconvertible_at);
  Utf8Conversion bad = Utf8ToShiftJis("ab\xC3\xA9 \xF0\x9F\x98\x80\xE4\xBC\x9A");  // abé 😀会
  EXPECT_EQ(bad.sjis, "ab? ?\x89\xEF");
  ASSERT_TRUE(bad.unconvertible_at);
  EXPECT_EQ(*bad.unconvertible_at, 2u);
  EXPECT_EQ(bad.unconvertible, U'\u00E9');
}

}  // namespace
}  // namespace tavi::platform
