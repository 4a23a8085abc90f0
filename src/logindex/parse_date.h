// The date reader of the captured text: the four forms a date is captured in,
// packed as a date-time. A plain function of the text, shared by the article,
// mail and topic parsers and by the sequencer setting, which reads a typed
// date the same way; each caller reports a fault as its own.
#ifndef TAVI_LOGINDEX_PARSE_DATE_H_
#define TAVI_LOGINDEX_PARSE_DATE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/packed_time.h"

namespace tavi::logindex {

inline constexpr std::string_view kWrongDate = "ログの日付が変です.";

enum class DateFault : uint8_t {
  kNone,
  kWrong,         // a separator missing or a field out of range
  kUnknownMonth,  // a "From" line with a month name not known
};

struct DateReading {
  uint32_t date = 0;  // packed; 0 on a fault
  DateFault fault = DateFault::kNone;
  // Read in the "1995-06-10 12:34:56" form behind "Lines: ", which tells
  // the net's header style.
  bool lines_form = false;
};

// The date at `text` inside the line `whole`: "95/06/10 12:34:56" (or with
// a four-digit year), "1995-06-10 12:34:56" behind "Lines: ", "12:34pm
// 06/10/95", or "From sender Wed Jun 10 12:34:56 1995".
DateReading ReadDate(std::string_view text, std::string_view whole);
// The same by walking the separators of the form, without the shortcut
// ReadDate takes for the usual shapes (which must give the same).
DateReading ReadDateByFields(std::string_view text, std::string_view whole);
// The date and time ReadDate packs, with the second as written (the packed
// form keeps even seconds only); nothing on a fault.
std::optional<platform::DateTime> ReadDateTime(std::string_view text, std::string_view whole);
// The usual shapes, "95/06/10 12:34:56" and behind "Lines: " (lines_form)
// "1995-06-10 12:34:56", read straight off, packed; nothing for any other
// text or a field out of range. ReadDate gives the same for them.
std::optional<uint32_t> UsualDate(std::string_view text, bool lines_form);

// What the fatal exit says for a fault: kWrongDate, or for an unknown month
// the whole line with a request to report it.
std::string DateFaultMessage(DateFault fault, std::string_view whole);

}  // namespace tavi::logindex

#endif  // TAVI_LOGINDEX_PARSE_DATE_H_
