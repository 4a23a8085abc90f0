#include "tools/literal_escaper.h"

#include <gtest/gtest.h>

#include "platform/locale_codec.h"
#include "testing/utf8_literal.h"

namespace tavi::tools {
namespace {

// Sources are UTF-8, as the files are: written as u8 literals here.
EscapeResult Escape(std::u8string_view source) {
  platform::LocaleCodec codec("UTF-8");
  ToCp932 convert = [&](std::string_view utf8) -> std::optional<std::string> {
    std::string cp932 = codec.FromLocale(utf8);
    if (codec.ToLocale(cp932) != utf8) return std::nullopt;
    return cp932;
  };
  return EscapeNarrowLiterals(Utf8(source), convert);
}

TEST(LiteralEscaperTest, NarrowLiteralsBecomeTheirCp932Bytes) {
  struct Case {
    std::u8string_view source;
    std::string_view expected;
  } cases[] = {
      // 表 is 95h 5Ch: the trail byte is a backslash, escaped like the rest.
      {u8"f(\"表示\");", "f(\"\\225\\134\\216\\246\");"},
      {u8"x = \"a表b\" \"c\";", "x = \"a\\225\\134b\" \"c\";"},
      // Escapes around the text keep their meaning; octal escapes are three
      // digits, so a digit after one stays a character of its own.
      {u8"\"\\x41表1\\\"\\\\\"", "\"\\x41\\225\\1341\\\"\\\\\""},
      {u8"\"\\u8868\"", "\"\\225\\134\""},
      {u8"'表'", "'\\225\\134'"},
      {u8"R\"(表\n\"x\")\"", "\"\\225\\134\\012\\\"x\\\"\""},
  };
  for (const Case& c : cases) {
    EscapeResult r = Escape(c.source);
    EXPECT_EQ(r.error, "") << Utf8(c.source);
    EXPECT_EQ(r.text, c.expected) << Utf8(c.source);
  }
}

TEST(LiteralEscaperTest, EverythingElseIsCopiedAsItIs) {
  for (std::u8string_view source : {
           u8"u8\"表\" u\"表\" U\"表\" L\"表\" L'─' u8R\"(表)\"",
           u8"// 表 \"x\" it's\nint a = 1'000'000 + 0xFF'FF;",
           u8"/* 表 ' \" */ char c = '\\''; auto s = R\"x(plain \" text)x\";",
           u8"\"plain \\x95 ascii\"",
       }) {
    EscapeResult r = Escape(source);
    EXPECT_EQ(r.error, "") << Utf8(source);
    EXPECT_EQ(r.text, Utf8(source));
  }
}

TEST(LiteralEscaperTest, WhatCannotBeRewrittenIsAnError) {
  struct Case {
    std::u8string_view source;
    std::string_view error;
  } cases[] = {
      {u8"a\nb \"😀\"", "line 2: text without a CP932 form: \xF0\x9F\x98\x80"},
      {u8"\"open\nx\"", "line 1: literal not closed on its line"},
      {u8"\"\\u12\"", "line 1: a \\u escape needs its hexadecimal digits"},
      {u8"R\"x(never closed", "line 1: raw literal not closed"},
  };
  for (const Case& c : cases) EXPECT_EQ(Escape(c.source).error, c.error) << Utf8(c.source);
}

}  // namespace
}  // namespace tavi::tools
