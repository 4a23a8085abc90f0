#include "logindex/article_parser.h"
#include "logindex/log_text.h"
#include "sjis/sjis.h"
#include "startup/exit_program.h"

namespace tavi::logindex {
namespace {

// Walks the separators of a date form; a separator the form needs that is
// missing is a wrong date.
class DateCursor {
 public:
  DateCursor(ScanContext& scan, std::string_view text) : scan_(scan), at_(text) {}
  std::string_view at() const { return at_; }
  void Skip(std::string_view separator) {
    auto next = After(at_, separator);
    if (!next) scan_.ErrorAtLine("ログの日付が変です.");
    at_ = *next;
  }
  int32_t SkipNumber(std::string_view separator) {
    Skip(separator);
    return Number(at_);
  }

 private:
  ScanContext& scan_;
  std::string_view at_;
};

// "HH:MMam MM/DD/YY": a ":" and a "/", the first "/" behind the first ":".
bool TwelveHourForm(std::string_view text) {
  size_t colon = sjis::FindChar(text, ':'), slash = sjis::FindChar(text, '/');
  return colon != sjis::npos && slash != sjis::npos && slash > colon;
}

int MonthOf(std::string_view name) {
  static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int m = 0; m < 12; ++m) {
    if (name.substr(0, 3) == kMonths[m]) return m + 1;
  }
  return 0;
}

struct Fields {
  uint16_t year = 0;
  uint8_t month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The two shapes nearly every article has, "95/06/10 12:34:56" and behind
// "Lines: " "1995-06-10 12:34:56", read straight off: the walk over the
// separators gives exactly these numbers for them.
std::optional<Fields> UsualShape(std::string_view text, bool lines_form) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && *p == ' ') ++p;
  auto digit = [&](const char* at) { return at < end && *at >= '0' && *at <= '9'; };
  auto two = [](const char* at) { return static_cast<uint8_t>((at[0] - '0') * 10 + (at[1] - '0')); };
  int year_digits = 0;
  while (year_digits < 5 && digit(p + year_digits)) ++year_digits;
  if (lines_form ? year_digits != 4 : year_digits != 2 && year_digits != 4) return std::nullopt;
  const char* q = p + year_digits;  // "/MM/DD HH:MM:SS" (or with "-"), 15 bytes
  const char separator = lines_form ? '-' : '/';
  if (end - q < 15 || q[0] != separator || q[3] != separator || q[6] != ' ' || q[9] != ':' ||
      q[12] != ':' || digit(q + 15)) {
    return std::nullopt;
  }
  for (int k : {1, 2, 4, 5, 7, 8, 10, 11, 13, 14}) {
    if (!digit(q + k)) return std::nullopt;
  }
  Fields f;
  f.year = year_digits == 2 ? two(p) : static_cast<uint16_t>(two(p) * 100 + two(p + 2));
  f.month = two(q + 1);
  f.day = two(q + 4);
  f.hour = two(q + 7);
  f.minute = two(q + 10);
  f.second = two(q + 13);
  return f;
}

}  // namespace

uint32_t ParseDate(ScanContext& scan, std::string_view text, std::string_view whole) {
  bool lines_form = StartsWith(whole, "Lines: ");
  if (!StartsWith(text, "From")) {
    if (std::optional<Fields> f = UsualShape(text, lines_form)) {
      if (lines_form) scan.index.header_style = 1;
      return PackDate(scan, f->year, f->month, f->day, f->hour, f->minute, f->second);
    }
  }
  return ParseDateByFields(scan, text, whole);
}

uint32_t ParseDateByFields(ScanContext& scan, std::string_view text, std::string_view whole) {
  uint16_t year = 0;
  uint8_t month = 0, day = 0, hour = 0, minute = 0, second = 0;
  auto u8 = [](int32_t v) { return static_cast<uint8_t>(v); };
  DateCursor q(scan, text);
  if (StartsWith(text, "From")) {
    // "From sender Wed Jun 10 12:34:56 1995"
    q.Skip(" ");
    q.Skip(" ");
    q.Skip(" ");
    int m = MonthOf(q.at());
    if (m == 0) ExitProgram(std::string(whole) + " を書き留めて作者までご連絡下さい");
    month = static_cast<uint8_t>(m);
    day = u8(q.SkipNumber(" "));
    hour = u8(q.SkipNumber(" "));
    minute = u8(q.SkipNumber(":"));
    second = u8(q.SkipNumber(":"));
    year = static_cast<uint16_t>(static_cast<uint8_t>(q.SkipNumber(" ") - 1900));
  } else if (StartsWith(whole, "Lines: ") || !TwelveHourForm(text)) {
    // "1995-06-10 12:34:56" behind "Lines: ", else "95/06/10 12:34:56"
    std::string_view date_separator = StartsWith(whole, "Lines: ") ? "-" : "/";
    year = static_cast<uint16_t>(Number(text));
    month = u8(q.SkipNumber(date_separator));
    day = u8(q.SkipNumber(date_separator));
    hour = u8(q.SkipNumber(" "));
    minute = u8(q.SkipNumber(":"));
    second = u8(q.SkipNumber(":"));
    if (date_separator == "-") scan.index.header_style = 1;
  } else {
    // "12:05pm 06/10/95"
    hour = u8(Number(text));
    if (hour == 12) hour = 0;
    minute = u8(q.SkipNumber(":"));
    if (q.at().size() > 2 && q.at()[2] == 'p') hour = static_cast<uint8_t>(hour + 12);
    second = 0;
    month = u8(q.SkipNumber("m"));
    day = u8(q.SkipNumber("/"));
    year = static_cast<uint16_t>(q.SkipNumber("/"));
  }
  return PackDate(scan, year, month, day, hour, minute, second);
}

uint32_t PackDate(ScanContext& scan, uint16_t year, uint8_t month, uint8_t day, uint8_t hour,
                  uint8_t minute, uint8_t second) {
  if (year >= 1900) year = static_cast<uint16_t>(year - 1900);
  if (year <= 79) year = static_cast<uint16_t>(year + 100);
  uint32_t year_byte = year % 256;
  if (month > 12 || day > 31 || hour > 24 || minute > 61 || second > 61) {
    scan.ErrorAtLine("ログの日付が変です.");
  }
  uint32_t date_word = ((year_byte - 80) & 127) * 512 + month * 32u + day;
  uint32_t time_word = hour * 2048u + minute * 32u + second / 2u;
  return ((date_word << 16) | time_word) & 0xFFFFFFFFu;
}

}  // namespace tavi::logindex
