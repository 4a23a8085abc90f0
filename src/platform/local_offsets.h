// The local offset from UTC at many local times (the Date of every exported
// message). Asking the C library's mktime re-reads the time zone each time
// (a stat of /etc/localtime per call); an hour whose offset is the same for
// every instant that may fall in it is answered from memory instead, and
// only the hours near a change of summer time go to mktime, with the call
// before them repeated so that mktime, which takes its starting guess from
// its last call, answers as it would have in a call per time.
#ifndef TAVI_PLATFORM_LOCAL_OFFSETS_H_
#define TAVI_PLATFORM_LOCAL_OFFSETS_H_

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/packed_time.h"

namespace tavi::platform {

class LocalOffsets {
 public:
  // What LocalOffsetMinutes(local) gives.
  int MinutesAt(const DateTime& local);

 private:
  // The offset of the local hour (seconds of local time since 1970 taken
  // as UTC, divided by 3600), or nothing when it lies near a change.
  std::optional<int> SteadyHour(int64_t hour);

  std::unordered_map<int64_t, std::optional<int>> hours_;
  // The last time answered from memory since mktime was last called.
  std::optional<DateTime> skipped_;
};

}  // namespace tavi::platform

#endif  // TAVI_PLATFORM_LOCAL_OFFSETS_H_
