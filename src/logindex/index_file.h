// The index file of a net: idxdir + netid + "tavi.idx", binary, the tables
// saved by one scan for the next.
#ifndef TAVI_LOGINDEX_INDEX_FILE_H_
#define TAVI_LOGINDEX_INDEX_FILE_H_

#include <memory>
#include <string>
#include <string_view>

#include "config/settings.h"
#include "logindex/log_index.h"
#include "logindex/scan_display.h"
#include "platform/env.h"

namespace tavi::logindex {

inline constexpr std::string_view kIndexHeader = "TＡVi index formula-";
inline constexpr char kIndexVersion = '3';
inline constexpr std::string_view kIndexTrailer = "\r\nend of index\r\n";

std::string IndexFilePath(const Settings& settings);
// The lock file beside the index: idxdir + netid + "tavi.lck".
std::string IndexLockPath(const Settings& settings);

// How long a scan waits for another scan of the net before it says so.
inline constexpr int kLockMomentMs = 500;
inline constexpr std::string_view kWaitingForLock =
    "別の tavi がこのネットの目次を作成中です。終わるまで待ちます";

// The net's index held by one scan: from loading it to saving the new one no
// other scan of the net loads or saves it (two scans would each save what
// they loaded and, sharing the file system, mix or lose each other's work).
class IndexLock {
 private:
  friend IndexLock LockIndex(platform::Env& env, const Settings& settings, ScanDisplay& display);
  explicit IndexLock(std::unique_ptr<platform::FileLock> held) : held_(std::move(held)) {}
  std::unique_ptr<platform::FileLock> held_;
};

// Takes the net's lock, waiting for another scan to let it go; a wait longer
// than kLockMomentMs is shown with kWaitingForLock. A lock file that cannot
// be opened (a link, not a file, no access) is fatal:
// "<path> がオープンできません".
IndexLock LockIndex(platform::Env& env, const Settings& settings, ScanDisplay& display);

// Fills the tables (and the three dates in the settings) from the saved
// index; without a file they stay empty. An index of another version leaves
// the tables empty, keeps the dates and titles the frame
// "目次ファイルバージョンアップ". A damaged file is fatal.
void LoadIndex(platform::Env& env, Settings& settings, LogIndex& index, ScanDisplay& display);

// Saves the tables. The file is written beside the old one under a new
// temporary name, synced and renamed over it, so the index on disk is always
// a complete one. The temporaries of runs that died before their rename are
// removed first: under the lock nobody else is writing one.
void WriteIndex(platform::Env& env, const Settings& settings, const LogIndex& index,
                const IndexLock& held);

// The bytes of the index file up to the article count (header, dates, log
// file and board tables), as WriteIndex writes them.
std::string IndexHead(const Settings& settings, const LogIndex& index);

}  // namespace tavi::logindex

#endif  // TAVI_LOGINDEX_INDEX_FILE_H_
