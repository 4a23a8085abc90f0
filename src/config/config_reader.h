// The configuration file's syntax: lines split into key and value, values
// cleaned and validated by type, the environment and literal-escape
// substitutions, and the error report with the line number.
#ifndef TAVI_CONFIG_CONFIG_READER_H_
#define TAVI_CONFIG_CONFIG_READER_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/file_services.h"
#include "base/line_buffer.h"
#include "config/program_paths.h"
#include "config/settings.h"
#include "platform/env.h"

namespace tavi {

// The longest text a string or directory setting may hold.
constexpr size_t kSettingLimit = 72;

// One reading of the configuration file: the environment its values refer
// to (%NAME%, the directory tests), the program's paths (the file itself),
// the settings it fills, the shared line buffer its lines pass through, and
// the number of the line being read, which every error report carries.
struct ConfigReading {
  platform::Env& env;
  const ProgramPaths& paths;
  Settings& settings;
  LineBuffer& line;
  uint32_t line_number = 0;
};

struct KeyValue {
  std::string_view key;
  std::string_view value;
};

// Cuts the comment (from the first ";" outside a double-byte character),
// takes the key up to the first space or tab and the trimmed rest as value.
KeyValue SplitKeyValue(std::string_view line);

// Reads lines until the end of the file or a line whose key is `netid`
// (consumed, not dispatched), counting every line in the reading's line
// number and dispatching those with a key.
void ReadSection(ConfigReading& reading, File& file);

// "PATH 行 N: message": the configuration file (the home directory shown
// as "~") and the line.
[[noreturn]] void ConfigError(const ConfigReading& reading, std::string_view message);
[[noreturn]] void ConfigErrorOnLine(platform::Env& env, std::string_view path, uint32_t line_number,
                                    std::string_view message);
// The path as a user would type it: under $HOME it begins with "~/".
std::string PathForUser(platform::Env& env, std::string_view path);

// Replaces %NAME% by the variable's value, at most once per variable, for
// each environment entry in environment order.
void ExpandEnvironment(const ConfigReading& reading, std::string& text);

struct NameReplacement {
  std::string_view name;
  std::string_view replacement;
};
// One pass from left to right; at each position the first name of the table
// that the text continues with is replaced, and scanning resumes after the
// inserted text.
void SubstituteNames(std::string& text, std::span<const NameReplacement> table);
// Replaces every occurrence of name, never re-examining a replacement.
void ReplaceAll(std::string& text, std::string_view name, std::string_view replacement);

// The value parsers; each ends the program through ConfigError on a value it
// rejects.
int16_t ParseNumber(const ConfigReading& reading, std::string_view key, std::string_view value);
uint16_t ParseWord(const ConfigReading& reading, std::string_view key, std::string_view value);
bool ParseSwitch(const ConfigReading& reading, std::string_view value);
std::string ParseString(const ConfigReading& reading, std::string_view value);
std::string ParseDirectory(const ConfigReading& reading, std::string_view value);
uint16_t ParseColour(std::string_view value);
uint16_t ParseCursor(std::string_view value);

}  // namespace tavi

#endif  // TAVI_CONFIG_CONFIG_READER_H_
