// Which directory entries are capture logs of a net, and which are too old
// to keep. Every name given here is already lower-cased.
#ifndef TAVI_LOGINDEX_LOG_NAMES_H_
#define TAVI_LOGINDEX_LOG_NAMES_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavi::logindex {

// A log of the connection series: the netid, digits, "." and then "log",
// "lo2" or only digits (pc.log, pc0612.lo2, pc12.345).
bool IsNumberedLogName(std::string_view name, std::string_view netid);

// Whether a found name is indexed. With `logname` set every found name is.
bool IsAcceptedLogName(std::string_view name, std::string_view netid,
                       std::string_view logname);

// What names are taken as the net's logs, for the user who finds none: the
// rule of IsAcceptedLogName with examples made of `netid`, in three parts
// that make a sentence (each fits a message box line).
std::vector<std::string> LogNamingRuleLines(std::string_view netid);
// The same in one line.
std::string LogNamingRule(std::string_view netid);

// Days since 1900-01-01 of a packed date, every February of 28 days.
uint32_t DayCount(uint32_t stamp);

// The best-before rule for a numbered log: too old when its day count plus
// `shomikigen` is below that of the newest numbered log.
bool IsTooOld(uint32_t stamp, uint32_t newest_numbered_stamp, int16_t shomikigen);

}  // namespace tavi::logindex

#endif  // TAVI_LOGINDEX_LOG_NAMES_H_
