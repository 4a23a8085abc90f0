/*
 * Judges a name by its length, prefix and characters alone, without asking the file system.
 */
#include "platform/unique_names.h"

#include <algorithm>

namespace tavi::platform {

bool IsUniqueName(std::string_view name, std::string_view prefix) {
  // The length check ensures substr leaves six characters.
  if (name.size() != prefix.size() + kUniqueSuffixLength || !name.starts_with(prefix)) return false;
  std::string_view suffix = name.substr(prefix.size());
  return std::all_of(suffix.begin(), suffix.end(), [](char c) {
    return kUniqueNameChars.find(c) != std::string_view::npos;
  });
}

}  // namespace tavi::platform
