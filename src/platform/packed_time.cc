/*
 * Converts between broken-down dates, packed 32-bit stamps, day counts from 1970 and time_t. The
 * day arithmetic is pure integer work on years that begin in March, while the local-time functions
 * go through localtime_r and mktime and so follow the process's time zone. The limits of the
 * packed year are applied in PackLocalTime alone.
 */
#include "platform/packed_time.h"

namespace tavi::platform {

// Fields are shifted in unchecked, so one out of range spills into its neighbour. 1995-06-10
// 12:34:56 gives 1ECAh for the date half and 645Ch for the time half.
uint32_t PackDateTime(const DateTime& t) {
  uint32_t date = (static_cast<uint32_t>(t.year - 1980) << 9) |
                  (static_cast<uint32_t>(t.month) << 5) | static_cast<uint32_t>(t.day);
  uint32_t time = (static_cast<uint32_t>(t.hour) << 11) |
                  (static_cast<uint32_t>(t.minute) << 5) |
                  static_cast<uint32_t>(t.second / 2);
  return (date << 16) | time;
}

int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  // Division truncates toward zero, so a negative year is shifted first to round down: year -1 is
  // year 399 of era -1.
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  // With March 1 as day 0 the leap day comes last: February 29 is (153 * 11 + 2) / 5 + 28 = 365.
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

DateTime CivilFromDays(int64_t z) {
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  DateTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
  return t;
}

int WeekdayOfDays(int64_t days) {
  // The remainder may be negative; adding 11 makes it positive, so day -1 gives 10 % 7 = 3, a
  // Wednesday.
  return static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
}

DateTime UnpackDateTime(uint32_t packed) {
  DateTime t;
  uint32_t date = packed >> 16;
  uint32_t time = packed & 0xFFFF;
  t.year = static_cast<int>(date >> 9) + 1980;
  t.month = static_cast<int>((date >> 5) & 0x0F);
  t.day = static_cast<int>(date & 0x1F);
  t.hour = static_cast<int>(time >> 11);
  t.minute = static_cast<int>((time >> 5) & 0x3F);
  t.second = static_cast<int>(time & 0x1F) * 2;
  return t;
}

uint32_t PackLocalTime(std::time_t t) {
  std::tm tm{};
  if (localtime_r(&t, &tm) == nullptr || tm.tm_year + 1900 < 1980) {
    return PackDateTime(DateTime{});
  }
  int year = tm.tm_year + 1900;
  // The packed year has seven bits, so 1980 + 127 is the last it can hold.
  if (year > 2107) year = 2107;
  return PackDateTime(DateTime{year, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                               tm.tm_sec > 59 ? 58 : tm.tm_sec});
}

DateTime LocalDateTime(std::time_t t) {
  std::tm tm{};
  if (localtime_r(&t, &tm) == nullptr) return DateTime{};
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                  tm.tm_sec > 59 ? 59 : tm.tm_sec};
}

int LocalOffsetMinutes(const DateTime& local) {
  std::tm tm{};
  tm.tm_year = local.year - 1900;
  tm.tm_mon = local.month - 1;
  tm.tm_mday = local.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = local.second;
  tm.tm_isdst = -1;  // the zone's rules say whether summer time applies
  std::time_t t = std::mktime(&tm);
  std::tm back{};
  if (localtime_r(&t, &back) == nullptr) return 0;
  return static_cast<int>(back.tm_gmtoff / 60);
}

}  // namespace tavi::platform
