#include "export/mail_date.h"

#include <cstdio>
#include <cstdlib>

namespace tavi {
namespace {

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

int Weekday(const platform::DateTime& t) {
  return platform::WeekdayOfDays(platform::DaysFromCivil(t.year, t.month, t.day));
}

}  // namespace

platform::DateTime MailDateTime(uint32_t packed) { return MailDateTime(platform::UnpackDateTime(packed)); }

platform::DateTime MailDateTime(const platform::DateTime& t) {
  int month = t.month == 0 ? 1 : t.month;
  int day = t.day == 0 ? 1 : t.day;
  // The packed month has four bits: a damaged index may hold 13 to 15.
  int64_t year = t.year + (month - 1) / 12;
  month = (month - 1) % 12 + 1;
  int64_t seconds = (platform::DaysFromCivil(year, month, 1) + day - 1) * 86400 +
                    int64_t{t.hour} * 3600 + t.minute * 60 + t.second;
  platform::DateTime out = platform::CivilFromDays(seconds / 86400);
  int64_t rest = seconds % 86400;
  out.hour = static_cast<int>(rest / 3600);
  out.minute = static_cast<int>(rest / 60 % 60);
  out.second = static_cast<int>(rest % 60);
  return out;
}

std::string MessageDate(const platform::DateTime& local, int offset_minutes) {
  int offset = std::abs(offset_minutes);
  char text[64];
  std::snprintf(text, sizeof text, "%s, %d %s %04d %02d:%02d:%02d %c%02d%02d",
                kWeekdays[Weekday(local)], local.day, kMonths[local.month - 1], local.year,
                local.hour, local.minute, local.second, offset_minutes < 0 ? '-' : '+',
                offset / 60, offset % 60);
  return text;
}

std::string MboxLineDate(const platform::DateTime& local) {
  char text[48];
  std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d %04d", kWeekdays[Weekday(local)],
                kMonths[local.month - 1], local.day, local.hour, local.minute, local.second,
                local.year);
  return text;
}

}  // namespace tavi
