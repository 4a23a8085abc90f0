// The selector's listing of the current directory: ".." unless it is the
// root, then the entries in the order the directory search gives them, at
// most 100. Each entry keeps its name as found on disk for the path it
// yields, and a copy cut and padded to 12 columns for the screen.
#ifndef TAVI_FILER_FILE_LISTING_H_
#define TAVI_FILER_FILE_LISTING_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/env.h"

namespace tavi {

inline constexpr int kMaxFileEntries = 100;
inline constexpr int kEntryColumns = 12;

// DOS attribute bits of an entry.
inline constexpr uint8_t kReadOnlyAttribute = 0x01;
inline constexpr uint8_t kDirectoryAttribute = 0x10;

struct FileEntry {
  std::string name;   // as on disk
  std::string shown;  // cut to 12 columns and padded with blanks
  uint8_t attribute = 0;
  bool cut = false;  // the 12 columns do not hold the whole name

  bool is_directory() const { return (attribute & kDirectoryAttribute) != 0; }
  bool is_parent() const { return name == ".."; }
};

// The name with its control bytes as "?", for the screen.
std::string PrintableName(std::string_view name);

// An entry for `name`; control bytes (a name on disk may hold a TAB or a line
// end) are shown as "?" so that the grid stays in place.
FileEntry MakeFileEntry(std::string_view name, uint8_t attribute);

// True for "/" (the first "/" of the path is its last character).
bool IsRootDirectory(std::string_view path);

// The entries of the current directory of `env`.
std::vector<FileEntry> BuildListing(platform::Env& env);

}  // namespace tavi

#endif  // TAVI_FILER_FILE_LISTING_H_
