// An App over a MemoryEnv with a configuration file, for tests.
#ifndef TAVI_STARTUP_TEST_APP_H_
#define TAVI_STARTUP_TEST_APP_H_

#include <string>
#include <string_view>

#include "base/exit_program.h"
#include "platform/memory_env.h"
#include "startup/app.h"
#include "startup/program_paths.h"

namespace tavi {

struct TestApp {
  explicit TestApp(std::string_view config = "") {
    env.AddFile("/tavi/tavi.cfg", config);
    app.paths = DeriveProgramPaths("/tavi/tavi", "");
  }
  void SetConfig(std::string_view config) { env.AddFile("/tavi/tavi.cfg", config); }

  platform::MemoryEnv env;
  App app{env};
};

// The message a call ends the program with, or "(returned)" when it returns.
template <typename F>
std::string ExitMessageOf(F&& f) {
  try {
    f();
  } catch (const ProgramExit& e) {
    return e.message;
  }
  return "(returned)";
}

}  // namespace tavi

#endif  // TAVI_STARTUP_TEST_APP_H_
