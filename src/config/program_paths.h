// The paths derived from the program's own path at start-up: the
// configuration file, the help file and "(tavidir)".
#ifndef TAVI_CONFIG_PROGRAM_PATHS_H_
#define TAVI_CONFIG_PROGRAM_PATHS_H_

#include <string>
#include <string_view>

namespace tavi {

// Set once at start-up from the program's own path.
struct ProgramPaths {
  std::string program;          // the program path itself
  std::string config_file;      // extension replaced by ".cfg"
  std::string help_file;        // extension replaced by ".hlp"
  std::string program_dir;      // up to and including the last "/"
  std::string interpreter;      // $COMSPEC, or empty
};

// The longest program path the configuration's settings can build on.
constexpr size_t kProgramPathLimit = 72;

// The configuration and help files replace the program name's extension
// (or add one); the program directory ends with "/". interpreter is $COMSPEC.
ProgramPaths DeriveProgramPaths(std::string_view program, std::string_view interpreter);

}  // namespace tavi

#endif  // TAVI_CONFIG_PROGRAM_PATHS_H_
