/*
 * Runs one "!" command through the real screen console and checks that the terminal is suspended
 * only while the child runs.
 */
#include "process/screen_child_console.h"

#include <gtest/gtest.h>

#include "screen/keyboard.h"
#include "testing/screen_fixture.h"

namespace tavi {
namespace {

TEST(ScreenChildConsoleTest, HandsTheTerminalToTheChildAndTakesItBack) {
  ScreenFixture f;
  InstallKeys(f.screen);
  f.env.OnCommand([&](std::string_view) {
    EXPECT_TRUE(f.terminal->suspended());  // the child has the terminal
    return 0;
  });
  // Queued before the run, since the wait after the child reads it.
  f.terminal->AddChar('x');  // the key after "!" commands
  ScreenChildConsole console(f.screen);
  // Rows count from 0, so 30 rows make 29 the last one.
  f.terminal->SetRows(30);
  RunCommands(CommandRunner{f.env, f.settings, f.parts.paths, console}, "!echo hi");
  EXPECT_FALSE(f.terminal->suspended());
  EXPECT_EQ(f.terminal->suspended_key_count(), 1);
  EXPECT_EQ(f.env.commands_run().size(), 1u);
  EXPECT_EQ(f.state.cells.last_row(), 29);  // re-read after the child
  EXPECT_FALSE(f.state.cells.cursor_visible());
}

}  // namespace
}  // namespace tavi
