// The capture-log scanner: turns the logs of the current net into its index,
// reading only what is new since the saved index, and saves the index again.
#ifndef TAVI_LOGINDEX_SCANNER_H_
#define TAVI_LOGINDEX_SCANNER_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "config/settings.h"
#include "logindex/log_index.h"
#include "logindex/scan_display.h"
#include "platform/env.h"

namespace tavi::logindex {

// The largest log the index can hold: its size and offsets are 32-bit. A
// larger one ends the scan with its path and kLogTooLarge.
inline constexpr uint64_t kLargestLog = UINT32_MAX;
inline constexpr std::string_view kLogTooLarge = " が大きすぎます (4 GiB 以上のログは読めません)";

// Scans the logs of the net in the settings into `index`, whose record area
// is allocated. On return the tables are sorted, free of duplicates and
// compacted, the new flags are computed and the status attribute is set.
// Every failure is fatal.
void Scan(platform::Env& env, Settings& settings, LogIndex& index, ScanDisplay& display);

// A board prompt line ("<BOARD>", or "BOARD....There are no new messages."
// with KTXasc) gives the board's name.
std::optional<std::string_view> BoardPromptName(std::string_view line, const Dialect& dialect);

// A line that opens or closes a section of the capture (a note, a prompt,
// the end of a scan or connection).
bool IsSectionLine(std::string_view line, const Settings& settings);

}  // namespace tavi::logindex

#endif  // TAVI_LOGINDEX_SCANNER_H_
