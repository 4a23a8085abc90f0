/*
 * Runs the command against an in-memory environment with scripted keys and compares the list of
 * commands run, which grows over all calls in a test.
 */
#include "pad/exec_command.h"

#include <gtest/gtest.h>

#include "config/key_binding_parser.h"
#include "process/screen_child_console.h"
#include "testing/app_fixture.h"

namespace tavi {
namespace {

class ExecCommandTest : public ::testing::Test {
 protected:
  ExecCommandTest() {
    // The chooser tests send extended keys such as kDown, so the bindings are set before any key
    // is read.
    SetDefaultBindings(app().settings.bindings);
    app().settings.netid = "pc";
    f_.test.env.SetEnvironment({"SHELL=/bin/bash"});
  }
  App& app() { return f_.app; }
  const std::vector<std::string>& Ran() { return f_.test.env.commands_run(); }
  void Exec() {
    ScreenChildConsole console(app().screen);
    ExecCommand(app(), console);
  }

  AppFixture f_;
};

TEST_F(ExecCommandTest, TheShellOrTheOnlyEntryRunAtOnce) {
  // The menu is still empty here, so the SHELL value set in the constructor is what runs.
  Exec();
  app().settings.menu = {{"fmt", "fmt a.txt"}};
  Exec();
  EXPECT_EQ(Ran(), (std::vector<std::string>{"/bin/bash", "fmt a.txt"}));
}

TEST_F(ExecCommandTest, TheChooserRemembersItsPositionPerNet) {
  app().settings.menu = {{"one", "echo 1"}, {"two", "echo 2 :echo 3"}, {"three", "echo 4"}};
  f_.terminal->AddExtended(kDown);
  f_.terminal->AddChar('\r');
  Exec();
  f_.terminal->AddChar('\r');  // opens on the entry chosen last
  Exec();
  f_.terminal->AddChar(0x1B);  // cancelled: nothing runs
  Exec();
  app().settings.netid = "xy";
  f_.terminal->AddChar('\r');  // another net starts at the first entry
  Exec();
  // Down and Enter pick "two", whose " :" separates two commands; the second call repeats both,
  // the cancelled one adds nothing, and the new net runs "echo 1".
  EXPECT_EQ(Ran(), (std::vector<std::string>{"echo 2", "echo 3", "echo 2", "echo 3", "echo 1"}));
}

}  // namespace
}  // namespace tavi
