#include "platform/local_offsets.h"

#include <ctime>

namespace tavi::platform {
namespace {

// The offset at an instant, in seconds; localtime_r reads the zone once.
std::optional<long> OffsetAt(int64_t utc) {
  std::time_t t = static_cast<std::time_t>(utc);
  std::tm tm{};
  if (localtime_r(&t, &tm) == nullptr) return std::nullopt;
  return tm.tm_gmtoff;
}

}  // namespace

std::optional<int> LocalOffsets::SteadyHour(int64_t hour) {
  auto it = hours_.find(hour);
  if (it != hours_.end()) return it->second;
  const int64_t local = hour * 3600;
  std::optional<int> steady;
  std::optional<long> first = OffsetAt(local);
  std::optional<long> offset = first ? OffsetAt(local - *first) : std::nullopt;
  // Every instant whose local time may fall in the hour, and an hour more on
  // either side: one offset throughout means no change is near.
  if (offset) {
    std::optional<long> before = OffsetAt(local - *offset - 3600);
    std::optional<long> after = OffsetAt(local + 7200 - *offset);
    if (before == offset && after == offset && *offset % 60 == 0) steady = static_cast<int>(*offset / 60);
  }
  hours_.emplace(hour, steady);
  return steady;
}

int LocalOffsets::MinutesAt(const DateTime& local) {
  const int64_t hour = DaysFromCivil(local.year, local.month, local.day) * 24 + local.hour;
  if (local.minute >= 0 && local.minute < 60 && local.second >= 0 && local.second < 60) {
    if (std::optional<int> steady = SteadyHour(hour)) {
      skipped_ = local;
      return *steady;
    }
  }
  if (skipped_) LocalOffsetMinutes(*skipped_);
  skipped_.reset();
  return LocalOffsetMinutes(local);
}

}  // namespace tavi::platform
