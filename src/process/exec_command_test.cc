/*
 * Feeds queued keys to ExecCommand and compares the commands the fixture's environment recorded,
 * in order, with those expected.
 */
#include "process/exec_command.h"

#include <gtest/gtest.h>

#include "config/key_binding_parser.h"
#include "process/screen_child_console.h"
#include "testing/screen_fixture.h"

namespace tavi {
namespace {

class ExecCommandTest : public ::testing::Test {
 protected:
  ExecCommandTest() {
    SetDefaultBindings(f_.settings.bindings);
    f_.settings.netid = "pc";
    f_.env.SetEnvironment({"SHELL=/bin/bash"});
  }
  const std::vector<std::string>& Ran() { return f_.env.commands_run(); }
  void Exec() { ExecCommand(f_.screen, f_.settings, state_, runner_); }

  ScreenFixture f_;
  ExecState state_;
  // Built from f_, and runner_ from both, so the order of these declarations must stay.
  ScreenChildConsole console_{f_.screen};
  CommandRunner runner_{f_.env, f_.settings, f_.parts.paths, console_};
};

TEST_F(ExecCommandTest, TheShellOrTheOnlyEntryRunAtOnce) {
  // The menu is still empty on this call, and no key is queued for either call.
  Exec();
  f_.settings.menu = {{"fmt", "fmt a.txt"}};
  Exec();
  EXPECT_EQ(Ran(), (std::vector<std::string>{"/bin/bash", "fmt a.txt"}));
}

TEST_F(ExecCommandTest, TheChooserRemembersItsPositionPerNet) {
  f_.settings.menu = {{"one", "echo 1"}, {"two", "echo 2 :echo 3"}, {"three", "echo 4"}};
  // Down moves from entry 0 to 1, whose command splits at the colon into two runs; the second
  // Enter repeats them, and the new netid later resets the position to 0, giving echo 1.
  f_.terminal->AddExtended(kDown);
  f_.terminal->AddChar('\r');
  Exec();
  f_.terminal->AddChar('\r');  // opens on the entry chosen last
  Exec();
  f_.terminal->AddChar(0x1B);  // cancelled: nothing runs
  Exec();
  f_.settings.netid = "xy";
  f_.terminal->AddChar('\r');  // another net starts at the first entry
  Exec();
  EXPECT_EQ(Ran(), (std::vector<std::string>{"echo 2", "echo 3", "echo 2", "echo 3", "echo 1"}));
}

}  // namespace
}  // namespace tavi
