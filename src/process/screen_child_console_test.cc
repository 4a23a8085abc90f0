#include "process/screen_child_console.h"

#include <gtest/gtest.h>

#include "screen/keyboard.h"
#include "testing/app_fixture.h"

namespace tavi {
namespace {

TEST(ScreenChildConsoleTest, HandsTheTerminalToTheChildAndTakesItBack) {
  AppFixture f;
  InstallKeys(f.app.screen);
  f.test.env.OnCommand([&](std::string_view) {
    EXPECT_TRUE(f.terminal->suspended());  // the child has the terminal
    return 0;
  });
  f.terminal->AddChar('x');  // the key after "!" commands
  ScreenChildConsole console(f.app.screen);
  f.terminal->SetRows(30);
  RunCommands(f.app, console, "!echo hi");
  EXPECT_FALSE(f.terminal->suspended());
  EXPECT_EQ(f.terminal->suspended_key_count(), 1);
  EXPECT_EQ(f.test.env.commands_run().size(), 1u);
  EXPECT_EQ(f.app.screen_state.cells.last_row(), 29);  // re-read after the child
  EXPECT_FALSE(f.app.screen_state.cells.cursor_visible());
}

}  // namespace
}  // namespace tavi
