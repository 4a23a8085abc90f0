/*
 * Turns a directory search into grid entries. BuildListing asks IsRootDirectory whether to lead
 * with "..", then filters the search results and passes each kept name to MakeFileEntry, which
 * cleans, cuts and pads the screen copy.
 */
#include "filer/file_listing.h"

#include "screen/display_width.h"
#include "sjis/sjis.h"

namespace tavi {

std::string PrintableName(std::string_view name) {
  std::string shown(name);
  // Control bytes are never trail bytes, so this keeps every character whole.
  for (char& b : shown)
    if (static_cast<unsigned char>(b) < 0x20 || b == '\x7f') b = '?';
  return shown;
}

FileEntry MakeFileEntry(std::string_view name, uint8_t attribute) {
  FileEntry entry{std::string(name), PrintableName(name), attribute};
  CutToWidth(entry.shown, 0, kEntryColumns);
  // Compared before padding, which would hide the loss. PrintableName swaps byte for byte, so a
  // shorter copy means a cut: "abcdefghi.txt" keeps 12 of 13 bytes.
  entry.cut = entry.shown.size() < entry.name.size();
  PadToWidth(entry.shown, 0, kEntryColumns);
  return entry;
}

bool IsRootDirectory(std::string_view path) {
  size_t first = sjis::FindChar(path, '/');
  return first != sjis::npos && first + 1 == path.size();
}

std::vector<FileEntry> BuildListing(platform::Env& env) {
  std::vector<FileEntry> entries;
  if (!IsRootDirectory(env.CurrentDirectory())) entries.push_back(MakeFileEntry("..", kDirectoryAttribute));
  for (const platform::DirEntry& found : env.ListDirectory("")) {
    // ".." counts towards the limit, leaving 99 places below the root.
    if (entries.size() >= static_cast<size_t>(kMaxFileEntries)) break;
    if (found.name.empty() || found.name[0] == '.') continue;
    uint8_t attribute = 0;
    if (found.info.is_directory) attribute |= kDirectoryAttribute;
    if (found.info.read_only) attribute |= kReadOnlyAttribute;
    entries.push_back(MakeFileEntry(found.name, attribute));
  }
  return entries;
}

}  // namespace tavi
