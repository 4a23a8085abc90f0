#include "platform/packed_time.h"

namespace tavi::platform {

uint32_t PackDateTime(const DateTime& t) {
  uint32_t date = (static_cast<uint32_t>(t.year - 1980) << 9) |
                  (static_cast<uint32_t>(t.month) << 5) | static_cast<uint32_t>(t.day);
  uint32_t time = (static_cast<uint32_t>(t.hour) << 11) |
                  (static_cast<uint32_t>(t.minute) << 5) |
                  static_cast<uint32_t>(t.second / 2);
  return (date << 16) | time;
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

}  // namespace tavi::platform
