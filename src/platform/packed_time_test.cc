#include "platform/packed_time.h"

#include <gtest/gtest.h>

#include "platform/local_offsets.h"

#include <stdlib.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace tavi::platform {
namespace {

// Sets TZ for the scope of one check and puts the old value back.
class ZoneForTest {
 public:
  explicit ZoneForTest(const char* zone) {
    if (const char* old = getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneForTest() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST(PackedTimeTest, DaysOfTheCalendar) {
  struct Case {
    int year, month, day;
    int64_t days;
    int weekday;
  };
  const Case cases[] = {
      {1970, 1, 1, 0, 4},        {1969, 12, 31, -1, 3},    {1980, 1, 1, 3652, 2},
      {1995, 6, 10, 9291, 6},    {2000, 2, 29, 11016, 2},  {2000, 3, 1, 11017, 3},
      {2100, 3, 1, 47541, 1},    {1900, 3, 1, -25508, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DaysFromCivil(c.year, c.month, c.day), c.days) << c.year;
    DateTime t = CivilFromDays(c.days);
    EXPECT_EQ((std::tuple{t.year, t.month, t.day}), (std::tuple{c.year, c.month, c.day}));
    EXPECT_EQ(WeekdayOfDays(c.days), c.weekday) << c.year;
  }
  // Days past a month's end count on into the next.
  EXPECT_EQ(DaysFromCivil(1995, 6, 31), DaysFromCivil(1995, 7, 1));
}

TEST(PackedTimeTest, LocalOffsetFollowsTheZoneAndItsSummerTime) {
  struct Case {
    const char* zone;
    DateTime local;
    int minutes;
  };
  // Zones written as rules, so that no time-zone database is needed.
  const char* kEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
  const char* kAmerica = "EST5EDT,M3.2.0,M11.1.0";
  const Case cases[] = {
      {"JST-9", {1995, 6, 10, 12, 34, 56}, 540},
      {"UTC0", {1995, 6, 10, 12, 34, 56}, 0},
      {kEurope, {1995, 6, 10, 12, 0, 0}, 120},
      {kEurope, {1995, 12, 10, 12, 0, 0}, 60},
      // The last Sunday of October 1995 was the 29th: summer time ends at 3:00.
      {kEurope, {1995, 10, 29, 1, 30, 0}, 120},
      {kEurope, {1995, 10, 29, 4, 0, 0}, 60},
      {kAmerica, {2001, 7, 1, 9, 0, 0}, -240},
      {kAmerica, {2001, 1, 1, 9, 0, 0}, -300},
      {"IST-5:30", {1999, 1, 1, 0, 0, 0}, 330},
  };
  for (const Case& c : cases) {
    ZoneForTest zone(c.zone);
    EXPECT_EQ(LocalOffsetMinutes(c.local), c.minutes) << c.zone << " " << c.local.month;
  }
}

// In zones with summer time of an hour, of half an hour, and none, at times
// spread over two years and thick around every change (the skipped and the
// doubled hours), asked in a random order: the same answers, one by one, as
// mktime asked for every time, which starts from its last answer.
TEST(LocalOffsetsTest, TheSameAsAskingTheSystemForEveryTime) {
  for (const char* zone : {"CET-1CEST,M3.5.0,M10.5.0/3", "LHST-10:30LHDT-11,M10.1.0,M4.1.0",
                           "EST5EDT,M3.2.0,M11.1.0", "UTC0"}) {
    ZoneForTest in(zone);
    std::vector<DateTime> times;
    uint32_t seed = 99;
    auto next = [&](uint32_t n) {
      seed = seed * 1103515245u + 12345u;
      return static_cast<int>((seed >> 8) % n);
    };
    for (int i = 0; i < 4000; ++i) {
      times.push_back({1995 + next(2), 1 + next(12), 1 + next(28), next(24), next(60), next(60)});
    }
    // Every seven minutes of the days around the changes of these zones.
    for (int year : {1995, 1996}) {
      for (int month : {3, 4, 10, 11}) {
        for (int day = 1; day <= 31; ++day) {
          for (int minute = 0; minute < 24 * 60; minute += 7 * (day % 6 == 0 ? 1 : 40)) {
            times.push_back({year, month, day, minute / 60, minute % 60, next(60)});
          }
        }
      }
    }
    for (size_t i = times.size() - 1; i > 0; --i) std::swap(times[i], times[static_cast<size_t>(next(static_cast<uint32_t>(i + 1)))]);
    const DateTime start{1995, 7, 1, 12, 0, 0};
    LocalOffsetMinutes(start);
    std::vector<int> asked;
    for (const DateTime& t : times) asked.push_back(LocalOffsetMinutes(t));
    LocalOffsetMinutes(start);
    LocalOffsets offsets;
    size_t differ = 0;
    for (size_t i = 0; i < times.size(); ++i) {
      int got = offsets.MinutesAt(times[i]);
      if (got != asked[i] && ++differ <= 3) {
        ADD_FAILURE() << zone << ": " << times[i].year << "-" << times[i].month << "-" << times[i].day << " "
                      << times[i].hour << ":" << times[i].minute << ":" << times[i].second << " gave " << got
                      << ", " << asked[i] << " asked one by one";
      }
    }
    EXPECT_EQ(differ, 0u) << zone;
  }
}

}  // namespace
}  // namespace tavi::platform
