// The nets of the configuration file, the opening of one net's section, and
// the menu and box lists.
#ifndef TAVI_CONFIG_NETS_H_
#define TAVI_CONFIG_NETS_H_

#include <string>
#include <string_view>
#include <vector>

#include "base/file_services.h"
#include "config/config_reader.h"

namespace tavi {

constexpr size_t kMaxNets = 18;
constexpr size_t kMaxMenuEntries = 17;
constexpr size_t kMaxBoxes = 17;

struct NetEntry {
  std::string netid;         // as written
  std::string display_name;  // the net's netname, or the global default
};

std::vector<NetEntry> ListNets(ConfigReading& reading);

// Applies the sections matching `argument` (a net id, or a log file name with
// or without a directory) over the current settings, sets the net's id and
// single-file mode, the derived file names, and expands the path variables of
// the file settings.
void ReadNetSettings(ConfigReading& reading, std::string_view argument);
// The same from the configuration file already open, read again from its
// start: one opening serves the global and the net's sections.
void ReadNetSettings(ConfigReading& reading, std::string_view argument, File& config);

void ParseMenu(ConfigReading& reading, std::string_view value);
void ParseBox(ConfigReading& reading, std::string_view value);

}  // namespace tavi

#endif  // TAVI_CONFIG_NETS_H_
