/*
 * Decides from a file's name whether it counts as a capture log and from its packed stamp whether
 * it has expired. A name of the numbered form passes at once; others must contain a log extension
 * and none of the excluded names. The age test compares whole day counts. No state is kept between
 * calls.
 */
#include "logindex/log_names.h"

#include "sjis/sjis.h"

namespace tavi::logindex {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool Contains(std::string_view text, std::string_view pattern) {
  return sjis::Find(text, pattern) != sjis::npos;
}

}  // namespace

bool IsNumberedLogName(std::string_view name, std::string_view netid) {
  size_t i = netid.size();  // these bytes are not compared
  if (i > name.size()) return false;
  while (i < name.size() && IsDigit(name[i])) ++i;
  if (i >= name.size() || name[i] != '.') return false;
  std::string_view rest = name.substr(i + 1);
  if (rest == "log" || rest == "lo2") return true;
  for (char c : rest) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

bool IsAcceptedLogName(std::string_view name, std::string_view netid,
                       std::string_view logname) {
  if (!logname.empty()) return true;
  if (sjis::FindChar(name, '.') == sjis::npos) return false;
  // Comes before the exclusions below, so they never apply to a numbered name.
  if (IsNumberedLogName(name, netid)) return true;
  if (!Contains(name, ".log") && !Contains(name, ".lo2")) return false;
  for (std::string_view other : {"file.log", "pool.log", "chat.log", "talk.log", "dir.log"}) {
    if (Contains(name, other)) return false;
  }
  return true;
}

std::vector<std::string> LogNamingRuleLines(std::string_view netid) {
  std::string id(netid);
  // Repeats in words the extensions and exclusions tested above; a change to either must be made
  // in both.
  return {"ログとして読むのは、名前が " + id + " で始まり \".log\" か \".lo2\" を含むもの",
          "(" + id + "0612.log, " + id + "0612.lo2) と、番号の付いたもの (" + id + ".001) です",
          "(file.log, pool.log, chat.log, talk.log, dir.log を含む名前は除きます)"};
}

std::string LogNamingRule(std::string_view netid) {
  std::vector<std::string> lines = LogNamingRuleLines(netid);
  return lines[0] + " " + lines[1] + " " + lines[2];
}

uint32_t DayCount(uint32_t stamp) {
  static constexpr uint32_t kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The time in the low half is dropped, so stamps of one day count the same.
  uint32_t date = stamp >> 16;
  uint32_t year = (date >> 9) + 80;  // counted from 1900
  uint32_t month = (date >> 5) & 15;
  uint32_t day = date & 31;
  // Every fourth year from 1900 on has 366 days.
  uint32_t days = 365 * year + (year + 3) / 4;
  // The four-bit month can hold up to 15; the second bound keeps the index inside the table.
  for (uint32_t m = 1; m < month && m <= 12; ++m) days += kMonthDays[m - 1];
  return days + day - 1;
}

bool IsTooOld(uint32_t stamp, uint32_t newest_numbered_stamp, int16_t shomikigen) {
  // A negative shomikigen wraps and so subtracts. With 7 and a newest count of 100, 93 is kept and
  // 92 is too old.
  return DayCount(stamp) + static_cast<uint32_t>(static_cast<int32_t>(shomikigen)) <
         DayCount(newest_numbered_stamp);
}

}  // namespace tavi::logindex
