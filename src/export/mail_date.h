// The date of a record as a mail carries it: a real local date and time,
// written in the Internet message form and in the form of an mbox "From "
// line.
#ifndef TAVI_EXPORT_MAIL_DATE_H_
#define TAVI_EXPORT_MAIL_DATE_H_

#include <cstdint>
#include <string>

#include "platform/packed_time.h"

namespace tavi {

// A record's packed date-time as a date and time that exist. The date
// reader lets through month and day 0 (read here as 1), hour 24, minutes and
// seconds up to 61 and day 31 of every month; the excess is carried into the
// next unit as a clock would carry it (24:00 is midnight of the next day,
// 31 June is 1 July).
platform::DateTime MailDateTime(uint32_t packed);
// The same for a date and time read from the captured text.
platform::DateTime MailDateTime(const platform::DateTime& captured);

// "Sat, 10 Jun 1995 12:34:56 +0900": local time and its offset from UTC.
std::string MessageDate(const platform::DateTime& local, int offset_minutes);

// "Sat Jun 10 12:34:56 1995".
std::string MboxLineDate(const platform::DateTime& local);

}  // namespace tavi

#endif  // TAVI_EXPORT_MAIL_DATE_H_
