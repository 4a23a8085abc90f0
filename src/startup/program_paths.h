// The paths derived from the program's own path at start-up.
#ifndef TAVI_STARTUP_PROGRAM_PATHS_H_
#define TAVI_STARTUP_PROGRAM_PATHS_H_

#include <string>
#include <string_view>

#include "startup/app.h"

namespace tavi {

// The longest program path the configuration's settings can build on.
constexpr size_t kProgramPathLimit = 72;

// The configuration and help files replace the program name's extension
// (or add one); the program directory ends with "/". interpreter is $COMSPEC.
ProgramPaths DeriveProgramPaths(std::string_view program, std::string_view interpreter);

}  // namespace tavi

#endif  // TAVI_STARTUP_PROGRAM_PATHS_H_
