#include "platform/cp932_to_utf8.h"

#include <gtest/gtest.h>

#include "testing/random_bytes.h"
#include "testing/utf8_literal.h"

namespace tavi::platform {
namespace {

TEST(Cp932ToUtf8Test, ConvertsEveryRowOfCp932) {
  struct Case {
    std::string sjis;
    std::string utf8;
  };
  const Case cases[] = {
      {"pc0610.log\t~\\", "pc0610.log\t~\\"},
      // 表 and ソ end in 5Ch, which must not be read as a backslash.
      {"表示ソフト", Utf8(u8"表示ソフト")},
      {"\xB1\xDD", Utf8(u8"ｱﾝ")},                     // half-width katakana
      {"\x87\x40\x87\x90\x87\x54", Utf8(u8"①≒Ⅰ")},  // NEC row 13
      {"\xED\x40\xFA\x40", Utf8(u8"纊ⅰ")},            // NEC-selected and IBM extensions
      {"\x81\x60", Utf8(u8"～")},
  };
  Cp932ToUtf8 converter;
  ASSERT_TRUE(converter.available());
  for (const Case& c : cases) EXPECT_EQ(converter.Convert(c.sjis), c.utf8) << c.utf8;
  EXPECT_EQ(converter.replaced(), 0u);
}

TEST(Cp932ToUtf8Test, WhatDoesNotConvertBecomesOneReplacementPerSequence) {
  const std::string r = "\xEF\xBF\xBD";
  struct Case {
    std::string sjis;
    std::string utf8;
    size_t replaced;
  };
  const Case cases[] = {
      // An unassigned pair whose second byte is ASCII: that byte stands on its own.
      {"\x85\x40" "a", r + "@a", 1},
      // Both bytes of an unassigned pair, or a lead byte and a byte that trails nothing.
      {"\x85\xA0" "a", r + "a", 1},
      {"\x85\xFD", r, 1},
      {"\x80\xA0\xFD\xFE\xFF", r + r + r + r + r, 5},
      // A lead byte at the end, or before a line's control byte.
      {"a\x82", "a" + r, 1},
      {"\x82\x0A" "b", r + "\nb", 1},
      {"表\x85\x40示", Utf8(u8"表") + r + "@" + Utf8(u8"示"), 1},
  };
  for (const Case& c : cases) {
    Cp932ToUtf8 converter;
    EXPECT_EQ(converter.Convert(c.sjis), c.utf8) << c.utf8;
    EXPECT_EQ(converter.replaced(), c.replaced) << c.utf8;
  }
}

// Text longer than one round of the converter's output, with bad bytes in
// the middle and at the end: nothing is lost at the seams, and the count
// goes on across calls.
TEST(Cp932ToUtf8Test, LongTextsAndTheCountAcrossCalls) {
  std::string sjis, utf8;
  for (int i = 0; i < 900; ++i) {
    sjis += "表";
    utf8 += Utf8(u8"表");
    if (i == 500) {
      sjis += "\xFF";
      utf8 += "\xEF\xBF\xBD";
    }
  }
  Cp932ToUtf8 converter;
  EXPECT_EQ(converter.Convert(sjis), utf8);
  std::string out = "x";
  converter.AppendConverted(out, "\xA0" "y");
  EXPECT_EQ(out, "x\xEF\xBF\xBDy");
  EXPECT_EQ(converter.replaced(), 2u);
}

// The table gives what the system's converter gives, for every code of one
// and two bytes, alone and amid other text, and for random texts made of
// the bytes that matter (leads, trails, ASCII, bytes that start nothing).
TEST(Cp932ToUtf8Test, TheTableIsTheSystemConverterForEveryCode) {
  Cp932ToUtf8 converter;
  ASSERT_TRUE(converter.available());
  size_t by_iconv = 0;
  size_t differ = 0;
  auto check = [&](const std::string& text) {
    size_t before = converter.replaced();
    size_t replaced = 0;
    std::string fast = converter.Convert(text);
    std::string plain = Cp932ToUtf8::ConvertByIconv(text, &replaced);
    by_iconv += replaced;
    if (fast != plain || converter.replaced() - before != replaced) {
      if (++differ <= 5) ADD_FAILURE() << "differs for the bytes of " << ::testing::PrintToString(text);
    }
  };
  for (int a = 0; a < 256; ++a) {
    check(std::string(1, static_cast<char>(a)));
    for (int b = 0; b < 256; ++b) {
      const std::string two = {static_cast<char>(a), static_cast<char>(b)};
      check(two);
      if (a >= 0x80) check("x" + two + "y");
    }
  }
  EXPECT_GT(by_iconv, 10000u);  // the unassigned codes were among them
  const std::string bytes = std::string("\x81\x82\x87\x9F\xE0\xEA\xED\xFA\xFC\x40\x5C\x7E\x7F\x80\xA0") +
                            "\xA1\xDF\xFD\xFF\x0A\x0D\x00 aZ" + "\x88\x9F\x8A\x41";
  RandomBytes random(12345);
  for (int round = 0; round < 20000; ++round) check(random.From(bytes, round % 40));
  EXPECT_EQ(differ, 0u);
}

}  // namespace
}  // namespace tavi::platform
