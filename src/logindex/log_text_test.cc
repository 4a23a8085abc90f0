#include "logindex/log_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tavi::logindex {
namespace {

// After agrees with a plain search at the front of the line and elsewhere,
// and never finds a match that begins inside a double-byte character.
TEST(LogTextTest, AfterFindsTheFirstWholeCharacterMatch) {
  struct Case {
    std::string text, s;
    std::optional<std::string> rest;
  };
  const Case cases[] = {
      {"Date : 95/06/10", "Date :", " 95/06/10"},
      {"Date :", "Date :", ""},
      {"Dat", "Date :", std::nullopt},
      {"x Date : 1", "Date :", " 1"},
      {"表示", "\\", std::nullopt},           // 5Ch only as the trail of 表
      {"表\\x", "\\", "x"},                    // the lone 5Ch after it counts
      {"\\表", "\\", "表"},                    // at the front
      {"abc", "", std::nullopt},
      {"", "a", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<std::string_view> got = After(c.text, c.s);
    ASSERT_EQ(got.has_value(), c.rest.has_value()) << c.text << " / " << c.s;
    if (got) {
      EXPECT_EQ(std::string(*got), *c.rest) << c.text << " / " << c.s;
    }
  }
}

}  // namespace
}  // namespace tavi::logindex
