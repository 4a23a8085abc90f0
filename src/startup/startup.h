// The program's entry: options, the start-up sequence, the net dispatch and
// the exit steps.
#ifndef TAVI_STARTUP_STARTUP_H_
#define TAVI_STARTUP_STARTUP_H_

#include <string>
#include <vector>

#include "platform/env.h"

namespace tavi {

// Runs the program on the arguments after the program path (Shift-JIS) and
// returns the exit code.
int RunProgram(platform::Env& env, const std::vector<std::string>& args);

}  // namespace tavi

#endif  // TAVI_STARTUP_STARTUP_H_
