// The user's editor for view tests over the in-memory Env: every run adds a
// line to the edit file in /tmp/, as a user who writes and saves would.
#ifndef TAVI_TESTING_TEST_EDITOR_H_
#define TAVI_TESTING_TEST_EDITOR_H_

#include <string>

#include "config/settings.h"
#include "testing/memory_env.h"

namespace tavi {

inline void UseAppendingEditor(platform::MemoryEnv& env, Settings& settings,
                               std::string line = "text") {
  settings.editor = "ed";
  settings.tmpdir = "/tmp/";
  settings.edit_file = "/tmp/tavi.tmp";
  settings.formatted_file = "/tmp/tavi.fmt";
  env.AddDirectory("/tmp");
  env.OnCommand([&env, line](std::string_view command) {
    if (command == "ed /tmp/tavi.tmp") {
      env.AddFile("/tmp/tavi.tmp", env.FileContent("/tmp/tavi.tmp").value_or("") + line + "\r\n");
    }
    return 0;
  });
}

}  // namespace tavi

#endif  // TAVI_TESTING_TEST_EDITOR_H_
