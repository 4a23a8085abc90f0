// The index file of a net: idxdir + netid + "tavi.idx", binary, the tables
// saved by one scan for the next.
#ifndef TAVI_LOGINDEX_INDEX_FILE_H_
#define TAVI_LOGINDEX_INDEX_FILE_H_

#include <string>
#include <string_view>

#include "logindex/log_index.h"
#include "logindex/scan_display.h"
#include "startup/app.h"

namespace tavi::logindex {

inline constexpr std::string_view kIndexHeader = "TＡVi index formula-";
inline constexpr char kIndexVersion = '3';
inline constexpr std::string_view kIndexTrailer = "\r\nend of index\r\n";

std::string IndexFilePath(const Settings& settings);

// Fills the tables (and the three dates in the settings) from the saved
// index; without a file they stay empty. An index of another version leaves
// the tables empty, keeps the dates and titles the frame
// "目次ファイルバージョンアップ". A damaged file is fatal.
void LoadIndex(App& app, LogIndex& index, ScanDisplay& display);

// Saves the tables. The file is written beside the old one under a
// temporary name, synced and renamed over it, so the index on disk is always
// a complete one.
void WriteIndex(App& app, const LogIndex& index);

// The bytes of the index file up to the article count (header, dates, log
// file and board tables), as WriteIndex writes them.
std::string IndexHead(const Settings& settings, const LogIndex& index);

}  // namespace tavi::logindex

#endif  // TAVI_LOGINDEX_INDEX_FILE_H_
