/*
 * Turns a loosely checked date and time into one that exists, then formats it for a message field
 * or an mbox line. MailDateTime reduces everything to seconds and splits them again, which does
 * the carrying. The two formatters index the name tables directly, so they need its result or an
 * equally valid date.
 */
#include "export/mail_date.h"

#include <cstdlib>

namespace tavi {
namespace {

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

int Weekday(const platform::DateTime& t) {
  return platform::WeekdayOfDays(platform::DaysFromCivil(t.year, t.month, t.day));
}

// `value` in `width` digits at least, zeros before it (what "%0*d" writes).
void AppendDigits(std::string& out, int value, int width) {
  std::string digits = std::to_string(value);
  // The test also keeps the unsigned subtraction from wrapping when the number is longer than
  // `width`; such a number is written whole.
  if (static_cast<int>(digits.size()) < width) out.append(static_cast<size_t>(width) - digits.size(), '0');
  out += digits;
}

// "HH:MM:SS".
void AppendClock(std::string& out, const platform::DateTime& t) {
  AppendDigits(out, t.hour, 2);
  out += ':';
  AppendDigits(out, t.minute, 2);
  out += ':';
  AppendDigits(out, t.second, 2);
}

}  // namespace

platform::DateTime MailDateTime(uint32_t packed) { return MailDateTime(platform::UnpackDateTime(packed)); }

platform::DateTime MailDateTime(const platform::DateTime& t) {
  int month = t.month == 0 ? 1 : t.month;
  int day = t.day == 0 ? 1 : t.day;
  // The packed month has four bits: a damaged index may hold 13 to 15.
  int64_t year = t.year + (month - 1) / 12;
  // Month 13 of 1995 carries 12 / 12 = 1 year and becomes 12 % 12 + 1 = 1, January 1996.
  month = (month - 1) % 12 + 1;
  // Counting from the first of the month lets the day overrun it: 31 June is 30 days after 1 June,
  // so 1 July.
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
  // The sign is written apart, so both parts divide a positive number: -210 gives "-", "03" and
  // "30".
  int offset = std::abs(offset_minutes);
  std::string text;
  text.reserve(32);
  text += kWeekdays[Weekday(local)];
  text += ", ";
  text += std::to_string(local.day);
  text += ' ';
  text += kMonths[local.month - 1];
  text += ' ';
  AppendDigits(text, local.year, 4);
  text += ' ';
  AppendClock(text, local);
  text += offset_minutes < 0 ? " -" : " +";
  AppendDigits(text, offset / 60, 2);
  AppendDigits(text, offset % 60, 2);
  return text;
}

std::string MboxLineDate(const platform::DateTime& local) {
  std::string text;
  text.reserve(28);
  text += kWeekdays[Weekday(local)];
  text += ' ';
  text += kMonths[local.month - 1];
  // A one-digit day takes a second blank, which keeps the columns after it in place.
  text += local.day < 10 ? "  " : " ";
  text += std::to_string(local.day);
  text += ' ';
  AppendClock(text, local);
  text += ' ';
  AppendDigits(text, local.year, 4);
  return text;
}

}  // namespace tavi
