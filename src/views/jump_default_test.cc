#include "views/jump_default.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavi {
namespace {

class JumpDefaultTest : public ::testing::Test {
 protected:
  JumpDefaultTest() {
    pager.lines = AllocateParagraphs(PagerParagraphs(20));
    pager.capacity = 20;
  }
  ~JumpDefaultTest() override { ReleaseParagraphs(pager.lines); }
  std::string Offered(const std::vector<std::string>& lines, int from = 0) {
    for (size_t i = 0; i < lines.size(); ++i) pager.SetLine(static_cast<int>(i), lines[i]);
    return JumpDefault(pager, from, static_cast<int>(lines.size()));
  }
  PagerBuffer pager;
};

TEST_F(JumpDefaultTest, TheFirstNumberAfterAMark) {
  struct Case {
    std::vector<std::string> lines;
    std::string offered;
  } cases[] = {
      {{"see #12 and #3"}, "12"},
      {{"no numbers", "@3 です"}, "3"},
      {{"Response-To: 4"}, "4"},
      {{"v.2 first"}, "2"},
      {{"#007"}, "7"},
      {{"abc12", "12"}, ""},  // neither after a mark nor after anything
      // 8140h is a full-width space: its trail byte is no '@'.
      {{"\x81\x40" "1 全角"}, ""},
      {{"表@5"}, "5"},
      // Too long for a response number: the scan goes on.
      {{"#123456 or #7"}, "7"},
      {{"#12345"}, "12345"},
  };
  for (const Case& c : cases) EXPECT_EQ(Offered(c.lines), c.offered) << c.lines[0];
}

TEST_F(JumpDefaultTest, OnlyTheLinesAskedFor) {
  EXPECT_EQ(Offered({"#1", "#2", "#3"}, 1), "2");
  EXPECT_EQ(Offered({"#1"}, -2), "1");
  EXPECT_EQ(JumpDefault(pager, 0, 0), "");
}

}  // namespace
}  // namespace tavi
