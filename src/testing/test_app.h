// An App over a MemoryEnv with a configuration file, for tests.
#ifndef TAVI_TESTING_TEST_APP_H_
#define TAVI_TESTING_TEST_APP_H_

#include <string>
#include <string_view>

#include "config/program_paths.h"
#include "startup/app.h"
#include "testing/exit_message.h"
#include "testing/memory_env.h"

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

}  // namespace tavi

#endif  // TAVI_TESTING_TEST_APP_H_
