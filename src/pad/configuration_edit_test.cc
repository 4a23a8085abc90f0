/*
 * Runs the configuration edit twice in a memory environment, where a callback plays the editor:
 * once it writes the file, once it leaves it alone. The result must match what the callback did.
 */
#include "pad/configuration_edit.h"

#include <gtest/gtest.h>

#include "testing/memory_env.h"
#include "testing/quiet_console.h"

namespace tavi {
namespace {

TEST(ConfigurationEditTest, ChangedOnlyWhenTheEditorSaved) {
  for (bool saves : {true, false}) {
    platform::MemoryEnv env;
    env.AddFile("/tavi/tavi.cfg", "config vi (file)\n");
    ProgramPaths paths = DeriveProgramPaths("/tavi/tavi", "");
    Settings settings;
    settings.config = "vi (file)";
    env.OnCommand([&](std::string_view) {
      // Adding the file again also sets its archive attribute, which is what the edit looks at;
      // the new content is not compared.
      if (saves) env.AddFile("/tavi/tavi.cfg", "editor x\n");
      return 0;
    });
    QuietConsole console;
    EXPECT_EQ(EditConfiguration(CommandRunner{env, settings, paths, console}), saves);
    ASSERT_EQ(env.commands_run().size(), 1u);
    EXPECT_EQ(env.commands_run()[0], "vi /tavi/tavi.cfg");
    // The bit the file had before is given back when nothing was saved.
    EXPECT_TRUE(env.HasArchive("/tavi/tavi.cfg"));
  }
}

}  // namespace
}  // namespace tavi
