/*
 * Pins the name rules with a table of examples for one netid, and the day arithmetic with packed
 * dates whose counts can be worked out by hand. The age tests build on that arithmetic, so a day
 * count failure may bring them down too.
 */
#include "logindex/log_names.h"

#include <gtest/gtest.h>

#include "platform/packed_time.h"

namespace tavi::logindex {
namespace {

TEST(LogNamesTest, AcceptedAndNumberedNamesForNetidPc) {
  struct Case {
    const char* name;
    bool accepted;
    bool numbered;
  };
  const Case cases[] = {
      {"pc.log", true, true},       {"pc0612.log", true, true},  {"pc0612.lo2", true, true},
      {"pc.001", true, true},       {"pc12.345", true, true},    {"pc0101.001", true, true},
      {"pcnews.log", true, false},  {"pcx.log", true, false},    {"pcfile.log", false, false},
      {"pcpool.log", false, false}, {"pcchat.log", false, false}, {"pctalk.log", false, false},
      {"pcdir.log", false, false},  {"pc0101.bak", false, false}, {"pclog", false, false},
      {"pc12.3a", false, false},    {"pc.logx", true, false},    {"pc.", true, true},
  };
  // Both functions see the same name, so the table also shows where they part: "pcnews.log" and
  // "pc.logx" contain ".log" and are accepted, but are not numbered.
  for (const Case& c : cases) {
    EXPECT_EQ(IsAcceptedLogName(c.name, "pc", ""), c.accepted) << c.name;
    EXPECT_EQ(IsNumberedLogName(c.name, "pc"), c.numbered) << c.name;
  }
  // A fixed logname accepts whatever the search found.
  EXPECT_TRUE(IsAcceptedLogName("anything.bak", "pc", "anything.bak"));
  // Without a fixed logname this name is refused for containing "file.log".
  EXPECT_TRUE(IsAcceptedLogName("pcfile.log", "pc", "pcfile.log"));
}

TEST(LogNamesTest, DayCountCountsEveryFebruaryAsTwentyEightDays) {
  using platform::PackDateTime;
  // 1980: 80 years of 365 days plus a leap day for 0, 4, ..., 76.
  EXPECT_EQ(DayCount(PackDateTime({1980, 1, 1, 0, 0, 0})), 80u * 365 + 20);
  // Year 200 adds (200 + 3) / 4 = 50 extra days; the century year gets no exception.
  EXPECT_EQ(DayCount(PackDateTime({2100, 1, 1, 0, 0, 0})), 200u * 365 + 50);
  EXPECT_EQ(DayCount(PackDateTime({1980, 3, 1, 0, 0, 0})) -
                DayCount(PackDateTime({1980, 2, 1, 0, 0, 0})),
            28u);
  // A leap year's extra day falls between its December 31 and the next
  // January 1, since February never has 29.
  EXPECT_EQ(DayCount(PackDateTime({1981, 1, 1, 0, 0, 0})) -
                DayCount(PackDateTime({1980, 12, 31, 23, 59, 58})),
            2u);
  EXPECT_EQ(DayCount(PackDateTime({1982, 1, 1, 0, 0, 0})) -
                DayCount(PackDateTime({1981, 12, 31, 0, 0, 0})),
            1u);
}

// Only the date half of a stamp counts. From the 10th at 23:00 to the 21st at 9:00 is less than
// eleven full days, yet counts as 11 and is too old for a limit of 10. The 11th gives exactly 10
// and is kept. The pair across the year end is 12 days apart.
TEST(LogNamesTest, BestBeforeKeepsTenDaysAndDropsEleven) {
  using platform::PackDateTime;
  uint32_t newest = PackDateTime({1995, 6, 21, 9, 0, 0});
  EXPECT_FALSE(IsTooOld(PackDateTime({1995, 6, 11, 23, 0, 0}), newest, 10));
  EXPECT_TRUE(IsTooOld(PackDateTime({1995, 6, 10, 23, 0, 0}), newest, 10));
  EXPECT_FALSE(IsTooOld(PackDateTime({1995, 6, 10, 23, 0, 0}), newest, 11));
  // Across a year end.
  EXPECT_TRUE(IsTooOld(PackDateTime({1995, 12, 25, 0, 0, 0}), PackDateTime({1996, 1, 6, 0, 0, 0}), 10));
}

}  // namespace
}  // namespace tavi::logindex
