#include "pad/configuration_edit.h"

#include <gtest/gtest.h>

#include "process/testing/quiet_console.h"
#include "testing/test_app.h"

namespace tavi {
namespace {

TEST(ConfigurationEditTest, ChangedOnlyWhenTheEditorSaved) {
  for (bool saves : {true, false}) {
    TestApp t("config vi (file)\n");
    t.app.settings.config = "vi (file)";
    t.env.OnCommand([&](std::string_view) {
      if (saves) t.env.AddFile("/tavi/tavi.cfg", "editor x\n");
      return 0;
    });
    QuietConsole console;
    EXPECT_EQ(EditConfiguration(t.app, console), saves);
    ASSERT_EQ(t.env.commands_run().size(), 1u);
    EXPECT_EQ(t.env.commands_run()[0], "vi /tavi/tavi.cfg");
    // The bit the file had before is given back when nothing was saved.
    EXPECT_TRUE(t.env.HasArchive("/tavi/tavi.cfg"));
  }
}

}  // namespace
}  // namespace tavi
