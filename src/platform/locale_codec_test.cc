#include "platform/locale_codec.h"

#include <gtest/gtest.h>

#include <langinfo.h>
#include <stdlib.h>

#include <clocale>
#include <set>
#include <vector>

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

// A long text (a search's output) to UTF-8 is converted through a table of
// the converter's codes: the result is what the converter gives a short
// piece of it, piece by piece, bad bytes and kept name bytes included.
TEST(LocaleCodecTest, LongTextsConvertAsShortOnes) {
  LocaleCodec codec("UTF-8");
  const std::string kept = codec.NameFromLocale("a\xFF");  // a kept byte
  ASSERT_NE(kept, "a\xFF");
  for (const std::string& piece : std::vector<std::string>{
           std::string("①ロ～ⅰｱ表\\ ログ\r\n"), "ガｶﾞ\x87\x40\xFA\x40\n", "表\x82\n", "x\x81\n", kept + "\n",
        std::string("\xA0\xFD\x80.")}) {
    std::string text;
    std::string expected;
    while (text.size() < 100 * 1024) {
      text += piece;
      expected += codec.ToLocale(piece);
    }
    // (Not EXPECT_EQ: its message would print 100 KB.)
    EXPECT_TRUE(codec.ToLocale(text) == expected) << codec.ToLocale(piece);
  }
}

// Every locale the program meets: UTF-8, the C locale read as UTF-8, EUC-JP
// through iconv like UTF-8, Shift-JIS as it stands. The NEC special
// characters and the IBM extensions of CP932 come back as themselves.
TEST(LocaleCodecTest, EveryJapaneseLocaleRoundTrips) {
  // ①, ロ, ～, ⅰ, half-width ｱ, a space, "a" and a backslash.
  const std::string sjis = "\x87\x40\x83\x8D\x81\x60\xFA\x40\xB1 a\\";
  struct Case {
    const char* codeset;
    std::string local;
  } cases[] = {
      {"UTF-8", "\xE2\x91\xA0\xE3\x83\xAD\xEF\xBD\x9E\xE2\x85\xB0\xEF\xBD\xB1 a\\"},
      {"ANSI_X3.4-1968", "\xE2\x91\xA0\xE3\x83\xAD\xEF\xBD\x9E\xE2\x85\xB0\xEF\xBD\xB1 a\\"},
      {"EUC-JP", "\xAD\xA1\xA5\xED\xA1\xC1\x8F\xF3\xF3\x8E\xB1 a\\"},
      {"eucJP", "\xAD\xA1\xA5\xED\xA1\xC1\x8F\xF3\xF3\x8E\xB1 a\\"},
      {"SHIFT_JIS", sjis},
  };
  for (const Case& c : cases) {
    LocaleCodec codec(c.codeset);
    EXPECT_EQ(codec.ToLocale(sjis), c.local) << c.codeset;
    EXPECT_EQ(codec.FromLocale(c.local), sjis) << c.codeset;
    EXPECT_EQ(codec.NameToLocale(codec.NameFromLocale(c.local)), c.local) << c.codeset;
  }
}

// The program's locale: a locale of plain ASCII is taken as UTF-8; any other
// stays as the environment sets it.
TEST(LocaleCodecTest, PlainAsciiLocalesAreTakenAsUtf8) {
  std::string saved_ctype = std::setlocale(LC_CTYPE, nullptr);
  const char* saved_all = std::getenv("LC_ALL");
  std::string saved_all_value = saved_all != nullptr ? saved_all : "";
  struct Case {
    const char* lc_all;
    const char* codeset;  // what the program's character type then is
  } cases[] = {
      {"C", "UTF-8"},
      {"POSIX", "UTF-8"},
      {"xx_XX.NOT-INSTALLED", "UTF-8"},
      {"C.UTF-8", "UTF-8"},
      {"ja_JP.sjis", "SHIFT_JIS"},
      {"ja_JP.eucJP", "EUC-JP"},
  };
  for (const Case& c : cases) {
    if (std::string(c.codeset) != "UTF-8" && std::setlocale(LC_CTYPE, c.lc_all) == nullptr) {
      continue;  // that locale is not installed here
    }
    setenv("LC_ALL", c.lc_all, 1);
    TakeCharacterLocale();
    EXPECT_STREQ(nl_langinfo(CODESET), c.codeset) << c.lc_all;
  }
  if (saved_all != nullptr) {
    setenv("LC_ALL", saved_all_value.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
  std::setlocale(LC_CTYPE, saved_ctype.c_str());
}

// A name on disk must come back as the same bytes, whatever the locale makes
// of it: the program opens, lists and stores it under its converted form.
TEST(LocaleCodecTest, NamesComeBackAsTheyWereFound) {
  LocaleCodec codec("UTF-8");
  const std::string names[] = {
      "pc\x83\x8D.log",            // "pcロ.log" in Shift-JIS bytes
      "pc.log",
      "\xFF\xFE\x80",
      "a\xE3\x83",                  // a character cut short at the end
      "\xE3\x80\x9C.log",          // 〜 and ～ have one Shift-JIS form
      "\xEF\xBD\x9E.log",
      "\xC2\xA5",                   // ¥ would come back as a backslash
      "\\",
      "\xF0\x9F\x98\x80.txt",      // no Shift-JIS form at all
      "\xE3\x83\xAD\xE3\x82\xB0.log",  // ログ.log converts as it is
  };
  std::set<std::string> converted;
  for (const std::string& name : names) {
    std::string sjis = codec.NameFromLocale(name);
    EXPECT_EQ(codec.NameToLocale(sjis), name) << sjis;
    converted.insert(sjis);
  }
  EXPECT_EQ(converted.size(), std::size(names));  // no two names become one
  EXPECT_EQ(codec.NameFromLocale("\xE3\x83\xAD\xE3\x82\xB0.log"), "ログ.log");
  EXPECT_EQ(codec.NameFromLocale("pc.log"), "pc.log");
  // In texts the kept bytes are shown, one '?' each, and the Shift-JIS
  // around them still converts.
  EXPECT_EQ(codec.ToLocale(codec.NameFromLocale("\x83\x8D\xE3\x83\xAD.log")),
            "??\xE3\x83\xAD.log");
  // The kept bytes are characters of their own: a Shift-JIS search or
  // lower-casing never joins them to the text around them.
  std::string kept = codec.NameFromLocale("pc\x83\x8D.log");
  ASSERT_EQ(kept.size(), 10u);
  for (size_t i : {2u, 4u}) {
    unsigned char lead = static_cast<unsigned char>(kept[i]);
    EXPECT_TRUE(lead == 0xEB || lead == 0xEC) << i;
  }
  EXPECT_EQ(kept.substr(6), ".log");
  // Under a Shift-JIS locale names are bytes as they stand.
  LocaleCodec sjis("SHIFT_JIS");
  EXPECT_EQ(sjis.NameFromLocale("pc\x83\x8D.log"), "pc\x83\x8D.log");
  EXPECT_EQ(sjis.NameToLocale("pc\xEC\x43.log"), "pc\xEC\x43.log");
}

// The kept bytes live in two rows of Shift-JIS that no character converts to.
TEST(LocaleCodecTest, NoCharacterConvertsIntoTheRowsOfKeptBytes) {
  LocaleCodec codec("UTF-8");
  for (char32_t c = 0x80; c < 0x10000; ++c) {
    if (c >= 0xD800 && c < 0xE000) continue;
    std::string utf8;
    if (c < 0x800) {
      utf8 = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    } else {
      utf8 = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
              static_cast<char>(0x80 | (c & 0x3F))};
    }
    std::string sjis = codec.FromLocale(utf8);
    ASSERT_FALSE(sjis.size() == 2 && (sjis[0] == '\xEB' || sjis[0] == '\xEC'))
        << std::hex << static_cast<uint32_t>(c);
  }
}

// A user's text comes back whole, or says where it would not: a character
// with no Shift-JIS form is one '?' and its offset is reported, never
// silently dropped.
TEST(LocaleCodecTest, UserTextReportsTheFirstCharacterWithoutAShiftJisForm) {
  LocaleCodec codec("UTF-8");
  struct Case {
    std::string text;
    std::string sjis;
    std::optional<size_t> bad;
  } cases[] = {
      {"plain ascii\n", "plain ascii\n", std::nullopt},
      {"\xE8\xBF\x94\xE4\xBF\xA1\n", "\x95\xD4\x90\x4D\n", std::nullopt},  // 返信
      {"a\xF0\x9F\x98\x80" "b\xF0\x9F\x98\x80", "a?b?", 1},          // two emoji
      {"ok\n\xC3\xA9t\xC3\xA9", "ok\n?t?", 3},                         // é has no form
      {"x\xFFy", "x?y", 1},                                               // not UTF-8 at all
      {"cut \xE8\xBF", "cut ?", 4},                                      // cut short at the end
  };
  for (const Case& c : cases) {
    ConvertedText out = codec.TextFromLocale(c.text);
    EXPECT_EQ(out.sjis, c.sjis) << c.text;
    EXPECT_EQ(out.unconvertible, c.bad) << c.text;
  }
  // Under a Shift-JIS locale the bytes are the text.
  LocaleCodec sjis("SHIFT_JIS");
  ConvertedText same = sjis.TextFromLocale("\x95\xD4\x90\x4D");
  EXPECT_EQ(same.sjis, "\x95\xD4\x90\x4D");
  EXPECT_FALSE(same.unconvertible);
}

}  // namespace
}  // namespace tavi::platform
