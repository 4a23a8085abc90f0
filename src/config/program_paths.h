// The paths the program works from: where its configuration is found, the
// help file, "(tavidir)" and the command interpreter.
#ifndef TAVI_CONFIG_PROGRAM_PATHS_H_
#define TAVI_CONFIG_PROGRAM_PATHS_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/env.h"

namespace tavi {

// Set once at start-up.
struct ProgramPaths {
  // The program as it is at home where its configuration was found: the
  // executable itself, or "tavi" in $TAVIHOME or the per-user directory.
  std::string program;
  std::string config_file;      // program's extension replaced by ".cfg"
  std::string help_file;        // the help file found (see LocateProgramPaths)
  std::string program_dir;      // up to and including the last "/": "(tavidir)"
  std::string interpreter;      // $COMSPEC, or empty
};

// The longest program path the configuration's settings can build on.
constexpr size_t kProgramPathLimit = 72;

// The configuration and help files replace the program name's extension
// (or add one); the program directory ends with "/". interpreter is $COMSPEC.
ProgramPaths DeriveProgramPaths(std::string_view program, std::string_view interpreter);

// The places the configuration is looked for, in order, each as the program
// path it gives: "$TAVIHOME/tavi", the executable (tavi.cfg beside it), and
// "$XDG_CONFIG_HOME/tavi/tavi" (by default "$HOME/.config/tavi/tavi"). A
// place whose variable is unset or empty is left out, as is an
// $XDG_CONFIG_HOME that is not an absolute path.
std::vector<std::string> ConfigurationHomes(std::string_view executable,
                                            const std::vector<std::string>& environment);

// The per-user directories of the XDG base directory rules, each with "tavi/"
// and ending in "/", or "" when neither its variable (an absolute path) nor
// $HOME gives one: $XDG_CONFIG_HOME (~/.config), $XDG_STATE_HOME
// (~/.local/state) and $XDG_CACHE_HOME (~/.cache).
std::string UserConfigDirectory(const std::vector<std::string>& environment);
std::string UserStateDirectory(const std::vector<std::string>& environment);
std::string UserCacheDirectory(const std::vector<std::string>& environment);

// The directory of the bundled demo net (its configuration demo.cfg and its
// logs in demo/): beside the executable, else share/tavi/ of its prefix; ""
// when neither has it.
std::string FindDemoNet(platform::Env& env, std::string_view executable);

// The paths of a program whose configuration is `program` with ".cfg", and
// the help file found for it (see LocateProgramPaths).
ProgramPaths ProgramPathsAt(platform::Env& env, std::string_view program);

// The paths from the first place that holds a configuration file. The help
// file is the one beside the configuration, else beside the executable, else
// the installed one (share/tavi/tavi.hlp of the executable's prefix); when
// there is none, the one beside the configuration (which then shows nothing).
// Without any configuration the program ends with a message that names
// every place tried and how to start.
ProgramPaths LocateProgramPaths(platform::Env& env);

}  // namespace tavi

#endif  // TAVI_CONFIG_PROGRAM_PATHS_H_
