// What a reading of the configuration works on, over a MemoryEnv holding the
// configuration file of a program at /tavi/tavi, for tests.
#ifndef TAVI_TESTING_TEST_CONFIG_H_
#define TAVI_TESTING_TEST_CONFIG_H_

#include <string_view>

#include "base/line_buffer.h"
#include "config/config_reader.h"
#include "config/program_paths.h"
#include "config/settings.h"
#include "testing/exit_message.h"
#include "testing/memory_env.h"

namespace tavi {

struct TestConfig {
  explicit TestConfig(std::string_view config = "") { SetConfig(config); }
  void SetConfig(std::string_view config) { env.AddFile(paths.config_file, config); }

  platform::MemoryEnv env;
  ProgramPaths paths = DeriveProgramPaths("/tavi/tavi", "");
  Settings settings;
  LineBuffer line;
  ConfigReading reading{env, paths, settings, line};
};

}  // namespace tavi

#endif  // TAVI_TESTING_TEST_CONFIG_H_
