// Packed date-times in the MS-DOS directory layout: time in the low 16 bits
// (seconds / 2, minute, hour), date in the high 16 bits (day, month,
// year - 1980). They compare as unsigned 32-bit numbers.
#ifndef TAVI_PLATFORM_PACKED_TIME_H_
#define TAVI_PLATFORM_PACKED_TIME_H_

#include <cstdint>
#include <ctime>

namespace tavi::platform {

struct DateTime {
  int year = 1980;  // 1980..2107
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

uint32_t PackDateTime(const DateTime& t);

// Days since 1970-01-01 of a date of the Gregorian calendar (before 1582
// too), and the date of such a day (its time fields 0).
int64_t DaysFromCivil(int64_t year, int month, int day);
DateTime CivilFromDays(int64_t days);
// 0 for a Sunday up to 6 for a Saturday.
int WeekdayOfDays(int64_t days);

DateTime UnpackDateTime(uint32_t packed);
// A time_t in local time; years before 1980 clamp to 1980-01-01 00:00:00,
// seconds are rounded down to even by the packing.
uint32_t PackLocalTime(std::time_t t);
// A time_t as the local date and time, seconds kept (a leap second is 59).
DateTime LocalDateTime(std::time_t t);
// How far local time is ahead of UTC, in minutes, at a local date and time
// (the system's time zone, summer time included); 0 when the system cannot
// tell. A time that summer time skips is taken as the clock reads after it.
int LocalOffsetMinutes(const DateTime& local);

}  // namespace tavi::platform

#endif  // TAVI_PLATFORM_PACKED_TIME_H_
