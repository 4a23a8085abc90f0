/*
 * Reads the date forms of a log into one packed 32-bit value, the date in the high word and the
 * time in the low one. ReadDate first tries UsualDate, which accepts only an exact layout with
 * fields in range; whatever that declines goes to ReadFields, which walks the separators and
 * decides which fault there is. ParseDate sits on top and turns a fault into the end of the scan.
 * Both ways must pack through PackedDate, so that the year rules stay the same.
 */
#include "logindex/parse_date.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/exit_program.h"
#include "logindex/article_parser.h"
#include "logindex/log_text.h"
#include "sjis/sjis.h"

namespace tavi::logindex {
namespace {

// Walks the separators of a date form; a separator the form needs that is
// missing makes a wrong date (the walk goes on harmlessly where it stands).
class DateCursor {
 public:
  explicit DateCursor(std::string_view text) : at_(text) {}
  std::string_view at() const { return at_; }
  bool missed() const { return missed_; }
  void Skip(std::string_view separator) {
    auto next = After(at_, separator);
    if (!next) {
      // The flag is never cleared, so a caller can take all fields and test once at the end. In
      // "95/06/10 12:34" the last ":" is missing: the second is read as 34 from the minute's
      // place, but the date still counts as wrong.
      missed_ = true;
      return;
    }
    at_ = *next;
  }
  int32_t SkipNumber(std::string_view separator) {
    Skip(separator);
    return Number(at_);
  }
  // The same, stepping over the blanks that pad the field ("Mar  1"), so
  // that the next separator is looked for behind its digits.
  int32_t SkipPaddedNumber(std::string_view separator) {
    Skip(separator);
    while (!at_.empty() && (at_[0] == ' ' || (at_[0] >= '\t' && at_[0] <= '\r'))) at_.remove_prefix(1);
    return Number(at_);
  }

 private:
  std::string_view at_;
  bool missed_ = false;
};

// "HH:MMam MM/DD/YY": a ":" and a "/", the first "/" behind the first ":".
bool TwelveHourForm(std::string_view text) {
  // In "95/06/10 12:34:56" the first "/" comes before the first ":", which tells it from "12:05pm
  // 06/10/95".
  size_t colon = sjis::FindChar(text, ':'), slash = sjis::FindChar(text, '/');
  return colon != sjis::npos && slash != sjis::npos && slash > colon;
}

// The fields of any form, packed, and the second as it was written.
DateReading ReadFields(std::string_view text, std::string_view whole, uint8_t& second);

int MonthOf(std::string_view name) {
  static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int m = 0; m < 12; ++m) {
    // Only the first three bytes count, and case matters. 0 is left free to mean an unknown month.
    if (name.substr(0, 3) == kMonths[m]) return m + 1;
  }
  return 0;
}

// The year rules and the packing; nothing when a field is out of range.
std::optional<uint32_t> PackedDate(uint16_t year, uint8_t month, uint8_t day, uint8_t hour,
                                   uint8_t minute, uint8_t second) {
  // Full and two-digit years meet here: 1995 and 95 both give 95, 2005 and 05 both give 105. 80 is
  // the lowest two-digit year that stays in the 1900s.
  if (year >= 1900) year = static_cast<uint16_t>(year - 1900);
  if (year <= 79) year = static_cast<uint16_t>(year + 100);
  uint32_t year_byte = year % 256;
  // The upper limits are loose, but none lets a field spill into its neighbour: minute 61 gives 61
  // * 32 = 1952, below the hour's 2048, and second 61 gives 30, below the minute's 32.
  if (month > 12 || day > 31 || hour > 24 || minute > 61 || second > 61) return std::nullopt;
  // Years count from 1980 in seven bits, above four bits of month and five of day: 95/06/10 gives
  // 15 * 512 + 6 * 32 + 10 = 7882.
  uint32_t date_word = ((year_byte - 80) & 127) * 512 + month * 32u + day;
  uint32_t time_word = hour * 2048u + minute * 32u + second / 2u;
  return ((date_word << 16) | time_word) & 0xFFFFFFFFu;
}

// A byte's digit value; above 9 for any other byte.
unsigned DigitValue(const char* at) { return static_cast<unsigned>(static_cast<unsigned char>(*at) - '0'); }

// "/MM/DD HH:MM:SS" (or with "-") in the n bytes at q, and no digit behind it.
bool HasDateShape(const char* q, size_t n, char separator) {
#if defined(__SSE2__)
  // With a 16th byte to read, one compare of the whole shape.
  if (n >= 16) {
    // The load takes 16 bytes, one more than the shape has, so a text of exactly 15 must go
    // through the byte compares below.
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    // Bytes below '0' wrap round to large values in the subtraction, so only '0' to '9' come out
    // as zero after the saturating subtraction of 9.
    const __m128i digits = _mm_cmpeq_epi8(
        _mm_subs_epu8(_mm_sub_epi8(v, _mm_set1_epi8('0')), _mm_set1_epi8(9)), _mm_setzero_si128());
    const __m128i shape = _mm_setr_epi8(separator, 0, 0, separator, 0, 0, ' ', 0, 0, ':', 0, 0, ':', 0, 0, 0);
    // Bit k stands for byte k: digits at 1, 2, 4, 5 and so on, separators at 0, 3, 6, 9 and 12.
    // Bit 15, added to the mask in the test, must be clear, so "12:34:567" is refused.
    constexpr unsigned kDigitAt = 0b0110'1101'1011'0110, kSeparatorAt = 0b0001'0010'0100'1001;
    auto digit_bits = static_cast<unsigned>(_mm_movemask_epi8(digits));
    auto separator_bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, shape)));
    return (digit_bits & (kDigitAt | 0x8000u)) == kDigitAt && (separator_bits & kSeparatorAt) == kSeparatorAt;
  }
#endif
  if (n < 15 || q[0] != separator || q[3] != separator || q[6] != ' ' || q[9] != ':' ||
      q[12] != ':' || (n > 15 && DigitValue(q + 15) <= 9)) {
    return false;
  }
  for (int k : {1, 2, 4, 5, 7, 8, 10, 11, 13, 14}) {
    if (DigitValue(q + k) > 9) return false;
  }
  return true;
}

}  // namespace

std::optional<uint32_t> UsualDate(std::string_view text, bool lines_form) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && *p == ' ') ++p;
  auto two = [](const char* at) { return static_cast<uint8_t>(DigitValue(at) * 10 + DigitValue(at + 1)); };
  size_t left = static_cast<size_t>(end - p);
  size_t year_digits = 0;
  while (year_digits < 5 && year_digits < left && DigitValue(p + year_digits) <= 9) ++year_digits;
  // The count above goes up to five so that a longer run of digits is not taken for a four-digit
  // year.
  if (lines_form ? year_digits != 4 : year_digits != 2 && year_digits != 4) return std::nullopt;
  const char* q = p + year_digits;
  if (!HasDateShape(q, left - year_digits, lines_form ? '-' : '/')) return std::nullopt;
  uint16_t year = year_digits == 2 ? two(p) : static_cast<uint16_t>(two(p) * 100 + two(p + 2));
  return PackedDate(year, two(q + 1), two(q + 4), two(q + 7), two(q + 10), two(q + 13));
}

DateReading ReadDate(std::string_view text, std::string_view whole) {
  bool lines_form = StartsWith(whole, "Lines: ");
  // A usual date out of range goes the long way, which reports it.
  if (std::optional<uint32_t> date = UsualDate(text, lines_form)) {
    return DateReading{*date, DateFault::kNone, lines_form};
  }
  return ReadDateByFields(text, whole);
}

DateReading ReadDateByFields(std::string_view text, std::string_view whole) {
  uint8_t second = 0;
  return ReadFields(text, whole, second);
}

std::optional<platform::DateTime> ReadDateTime(std::string_view text, std::string_view whole) {
  uint8_t second = 0;
  DateReading reading = ReadFields(text, whole, second);
  if (reading.fault != DateFault::kNone) return std::nullopt;
  platform::DateTime t = platform::UnpackDateTime(reading.date);
  // The packed time holds only second / 2, so 57 would come back as 56; the second as written is
  // put back.
  t.second = second;
  return t;
}

namespace {

DateReading ReadFields(std::string_view text, std::string_view whole, uint8_t& second) {
  uint16_t year = 0;
  uint8_t month = 0, day = 0, hour = 0, minute = 0;
  second = 0;
  bool lines_form = false;
  auto u8 = [](int32_t v) { return static_cast<uint8_t>(v); };
  DateCursor q(text);
  // This test comes first because a "From" line also has colons and would otherwise be read by a
  // numeric form.
  if (StartsWith(text, "From")) {
    // "From sender Wed Jun 10 12:34:56 1995"
    q.Skip(" ");
    q.Skip(" ");
    q.Skip(" ");
    int m = MonthOf(q.at());
    // A line too short to reach the month is a wrong date, not an unknown month, so the missed
    // separator is tested first.
    if (q.missed()) return DateReading{0, DateFault::kWrong, false};
    if (m == 0) return DateReading{0, DateFault::kUnknownMonth, false};
    month = static_cast<uint8_t>(m);
    day = u8(q.SkipPaddedNumber(" "));
    hour = u8(q.SkipPaddedNumber(" "));
    minute = u8(q.SkipPaddedNumber(":"));
    second = u8(q.SkipPaddedNumber(":"));
    year = static_cast<uint16_t>(static_cast<uint8_t>(q.SkipPaddedNumber(" ") - 1900));
  } else if (StartsWith(whole, "Lines: ") || !TwelveHourForm(text)) {
    // "1995-06-10 12:34:56" behind "Lines: ", else "95/06/10 12:34:56"
    std::string_view date_separator = StartsWith(whole, "Lines: ") ? "-" : "/";
    year = static_cast<uint16_t>(Number(text));
    month = u8(q.SkipNumber(date_separator));
    day = u8(q.SkipNumber(date_separator));
    hour = u8(q.SkipNumber(" "));
    minute = u8(q.SkipNumber(":"));
    second = u8(q.SkipNumber(":"));
    lines_form = date_separator == "-";
  } else {
    // "12:05pm 06/10/95"
    hour = u8(Number(text));
    // 12 counts as 0 before the "p" adds 12: 12:05am is hour 0, 12:05pm is 12 and 1:05pm is 13.
    if (hour == 12) hour = 0;
    minute = u8(q.SkipNumber(":"));
    // The cursor stands on the minute's two digits, as in "05pm", so index 2 is the "a" or "p".
    if (q.at().size() > 2 && q.at()[2] == 'p') hour = static_cast<uint8_t>(hour + 12);
    second = 0;
    // Going behind the "m" of "am" or "pm" leaves " 06/10/95", whose leading blank Number skips.
    month = u8(q.SkipNumber("m"));
    day = u8(q.SkipNumber("/"));
    year = static_cast<uint16_t>(q.SkipNumber("/"));
  }
  std::optional<uint32_t> date = PackedDate(year, month, day, hour, minute, second);
  if (q.missed() || !date) return DateReading{0, DateFault::kWrong, lines_form};
  return DateReading{*date, DateFault::kNone, lines_form};
}

}  // namespace

std::string DateFaultMessage(DateFault fault, std::string_view whole) {
  if (fault == DateFault::kUnknownMonth)
    return std::string(whole) + " を書き留めて作者までご連絡下さい";
  return std::string(kWrongDate);
}

uint32_t ParseDate(ScanContext& scan, std::string_view text, std::string_view whole) {
  DateReading date = ReadDate(text, whole);
  // A wrong date is reported with its log and line; an unknown month ends the program with the
  // whole line in the message, so that its text can be seen.
  if (date.fault == DateFault::kWrong) scan.ErrorAtLine(kWrongDate);
  if (date.fault != DateFault::kNone) ExitProgram(DateFaultMessage(date.fault, whole));
  // Set only once the date has passed both fault tests, and never set back here: one "Lines: "
  // date is enough to mark the index.
  if (date.lines_form) scan.index.header_style = 1;
  return date.date;
}

}  // namespace tavi::logindex
