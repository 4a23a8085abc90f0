// The command line: option groups after "/" or "-", the rest net arguments.
#ifndef TAVI_STARTUP_OPTIONS_H_
#define TAVI_STARTUP_OPTIONS_H_

#include <optional>
#include <string>
#include <vector>

#include "startup/app.h"

namespace tavi {

struct CommandLine {
  StartupFlags flags;
  std::vector<std::string> nets;  // net arguments in the order given
};

// What parsing the options decided. When `output` is set the program writes
// it to the standard error stream and ends with `exit_code`, before anything
// else is touched.
struct OptionResult {
  CommandLine line;
  std::optional<std::string> output;
  int exit_code = 0;
};

inline constexpr const char* kVersionBanner = " TＡVi  0.Z00A ";
inline constexpr const char* kUsage = "tavi [netid|filename]";

OptionResult ParseOptions(const std::vector<std::string>& args);

}  // namespace tavi

#endif  // TAVI_STARTUP_OPTIONS_H_
