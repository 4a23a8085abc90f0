/*
 * Scans the entries in order and returns a copy of the first match's value; names are compared
 * case-sensitively.
 */
#include "platform/environment.h"

namespace tavi::platform {

std::optional<std::string> FindEnvironmentValue(const std::vector<std::string>& environment,
                                                std::string_view name) {
  for (const std::string& entry : environment) {
    // The size test keeps the index of '=' inside the entry.
    if (entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
        entry[name.size()] == '=') {
      return entry.substr(name.size() + 1);
    }
  }
  return std::nullopt;
}

}  // namespace tavi::platform
