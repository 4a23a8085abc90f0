// Every configuration key in the order the parsers are offered a line, with
// its value type and the setting it fills; and ResetSettings.
#ifndef TAVI_CONFIG_KEY_TABLE_H_
#define TAVI_CONFIG_KEY_TABLE_H_

#include <span>
#include <string_view>
#include <variant>

#include "base/file_services.h"
#include "config/config_reader.h"
#include "config/settings.h"

namespace tavi {

enum class ValueType {
  kMenu,
  kBox,
  kUpsystem,
  kNumber,
  kWord,
  kSwitch,
  kString,
  kDirectory,
  kColour,
  kCursor,
};

using SettingField = std::variant<std::monostate, int16_t Settings::*, uint16_t Settings::*,
                                  bool Settings::*, std::string Settings::*>;

struct KeySpec {
  std::string_view name;
  ValueType type;
  SettingField field;
};

std::span<const KeySpec> KeyTable();

// Offers one key and value to the parsers in table order; keys beginning
// with "key_" go to the key-binding parser; other keys are ignored.
void DispatchKey(ConfigReading& reading, std::string_view key, std::string_view value);

// Every setting to its default (guideline keeps its value; the editor is the
// environment's, ApplyProgramDefaults), the menu and box
// lists emptied, the bindings to their defaults, the index dates to 0, then
// the global section of the configuration file.
void ResetSettings(ConfigReading& reading);
// The same from the configuration file already open at its start, for a
// caller that reads the net's section from the same file next.
void ResetSettings(ConfigReading& reading, File& config);

}  // namespace tavi

#endif  // TAVI_CONFIG_KEY_TABLE_H_
