#include "platform/locale_codec.h"

#include <gtest/gtest.h>

namespace tavi::platform {
namespace {

// The converters open at the first text that needs them; before and after
// that the results must be those of a codec that converts everything.
TEST(LocaleCodecTest, ConvertsOnlyWhatNeedsIt) {
  const std::string sjis = "ログ\\表示.txt";  // 表 ends in 5Ch
  const std::string utf8 = "\xE3\x83\xAD\xE3\x82\xB0\\\xE8\xA1\xA8\xE7\xA4\xBA.txt";
  struct Case {
    const char* codeset;
    bool identity;
  };
  for (const Case& c : {Case{"UTF-8", false}, Case{"ANSI_X3.4-1968", false},
                        Case{"SHIFT_JIS", true}, Case{"CP932", true}}) {
    LocaleCodec codec(c.codeset);
    // Plain ASCII first: it passes through without opening anything.
    EXPECT_EQ(codec.ToLocale("pc0610.log"), "pc0610.log") << c.codeset;
    EXPECT_EQ(codec.FromLocale("/logs/pc"), "/logs/pc") << c.codeset;
    EXPECT_EQ(codec.ToLocale(sjis), c.identity ? sjis : utf8) << c.codeset;
    EXPECT_EQ(codec.FromLocale(c.identity ? sjis : utf8), sjis) << c.codeset;
    EXPECT_EQ(codec.IsIdentity(), c.identity) << c.codeset;
  }
  // Asked first, before any conversion.
  EXPECT_FALSE(LocaleCodec("UTF-8").IsIdentity());
  // Bytes with no form in the target: '?' out, dropped on the way in.
  LocaleCodec codec("UTF-8");
  EXPECT_EQ(codec.ToLocale("a\x82"), "a?");
  EXPECT_EQ(codec.FromLocale("a\xFF" "b"), "ab");
}

}  // namespace
}  // namespace tavi::platform
