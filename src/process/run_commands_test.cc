#include "process/run_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/posix_env.h"
#include "process/shell_quote.h"
#include "testing/memory_env.h"
#include "testing/test_directory_root.h"

namespace tavi {
namespace {

// Records every console step and every child in one log, in order, and
// answers the input box from a script of (exit key, edited text).
class FakeConsole : public ChildConsole {
 public:
  explicit FakeConsole(std::vector<std::string>& log) : log_(log) {}

  void CutToWidth(std::string& text, int columns) override {
    if (text.size() > static_cast<size_t>(columns)) text.resize(columns);
  }
  InputEnd InputBox(std::string_view prompt, std::string& buffer, int width) override {
    log_.push_back("box " + std::string(prompt) + "|" + buffer + "|" + std::to_string(width));
    if (answers.empty()) return InputEnd::kEscape;
    auto [key, text] = answers.front();
    answers.pop_front();
    if (key == InputEnd::kEnter) buffer = text;
    return key;
  }
  void WriteConsole(std::string_view sequence) override {
    log_.push_back("esc" + std::string(sequence.substr(1)));
  }
  void RestoreKeys() override { log_.push_back("RestoreKeys"); }
  void WaitConsoleKey(std::string_view prompt) override {
    log_.push_back(prompt.empty() ? "key" : "key " + std::string(prompt));
  }
  void InstallKeys() override { log_.push_back("InstallKeys"); }
  void ReadLastRow() override { log_.push_back("ReadLastRow"); }

  std::deque<std::pair<InputEnd, std::string>> answers;

 private:
  std::vector<std::string>& log_;
};

using Log = std::vector<std::string>;

// The steps around one child.
Log ChildSteps(const std::string& command, bool wait = false) {
  Log steps = {"esc[>5l", "esc[>1l", "esc[2J", "RestoreKeys", "run " + command};
  // The key comes before InstallKeys, because taking the terminal back repaints over the child's
  // output.
  if (wait) steps.push_back("key");
  steps.insert(steps.end(), {"InstallKeys"});
  return steps;
}

Log Concat(std::initializer_list<Log> parts) {
  Log out;
  for (const Log& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Logged once per chain, not per command, and also when the user cancelled.
const Log kChainEnd = {"esc[>1h", "esc[>5h", "ReadLastRow"};

// The text is the command as the box first shows it, with the final "+" already removed; 72 is the
// runner's edit width.
std::string Box(const std::string& text) {
  return "box " + std::string(kEditCommandPrompt) + "|" + text + "|72";
}

class RunCommandsTest : public ::testing::Test {
 protected:
  RunCommandsTest() : console(log) {
    // The child logs into the same list as the console, which is what lets a test see that it ran
    // between RestoreKeys and InstallKeys.
    env.OnCommand([this](std::string_view command) {
      log.push_back("run " + std::string(command));
      return 0;
    });
  }

  platform::MemoryEnv env;
  Settings settings;
  ProgramPaths paths;
  Log log;
  FakeConsole console;
  // Holds references to the members above, so it is declared after them. No swap is set, so the
  // swapped forms move nothing in these tests.
  CommandRunner runner{env, settings, paths, console};
};

TEST_F(RunCommandsTest, ChainsRunInTurnWithTheTerminalHandedOver) {
  RunCommands(runner, "edit a.txt :fmt b.txt");
  EXPECT_EQ(log, Concat({ChildSteps("edit a.txt"), ChildSteps("fmt b.txt"), kChainEnd}));
  EXPECT_EQ(env.commands_run(), (std::vector<std::string>{"edit a.txt", "fmt b.txt"}));
}

TEST_F(RunCommandsTest, CommandsAreSplitTrimmedAndExpanded) {
  const std::string kDeepDir = "/" + std::string(150, 'd') + "/" + std::string(150, 'e') + "/";
  settings.tmpdir = kDeepDir;
  settings.logdir = "/log/";
  settings.netid = "abc";
  struct Case {
    std::string text;
    std::vector<std::string> run;
  } cases[] = {
      {"  ls (logdir)(netid)pad.\t ", {"ls /log/abcpad."}},
      {"a :b : c", {"a", "b", "c"}},
      {"a:b :", {"a:b", ""}},  // only " :" separates; an empty command still runs
      {"", {""}},
      // 81h followed by a space is one double-byte character, so no " :" here.
      {"echo \x81 :x", {"echo \x81 :x"}},
      {"echo 表 :x", {"echo 表", "x"}},
      // A command runs whole, however long: a path below a deep directory
      // ends a formatter's command line (">" and the output file).
      {std::string(300, 'x'), {std::string(300, 'x')}},
      {std::string(254, 'x') + "表", {std::string(254, 'x') + "表"}},
      {"fmt (tmpdir)in >(tmpdir)out", {"fmt " + kDeepDir + "in >" + kDeepDir + "out"}},
  };
  for (const auto& c : cases) {
    size_t before = env.commands_run().size();
    RunCommands(runner, c.text);
    std::vector<std::string> run(env.commands_run().begin() + before, env.commands_run().end());
    EXPECT_EQ(run, c.run) << c.text;
  }
}

TEST_F(RunCommandsTest, BangWaitsForAKeyBeforeTheTerminalIsTakenBack) {
  // Blanks are trimmed before "!" is looked for but not again after it is removed, so the second
  // command runs as "  ls" with both spaces.
  RunCommands(runner, "!dir :  !  ls");
  EXPECT_EQ(log, Concat({ChildSteps("dir", true), ChildSteps("  ls", true), kChainEnd}));
}

TEST_F(RunCommandsTest, APromptWaitsForAKeyAfterTheLastCommandOnly) {
  RunCommandsSwappedThenPrompt(runner, "a :!b", "\nPress");
  Log last = ChildSteps("b");
  last.insert(last.end() - 1, "key \nPress");
  EXPECT_EQ(log, Concat({ChildSteps("a"), last, kChainEnd}));

  // A cancelled last command is not waited after.
  log.clear();
  console.answers = {{InputEnd::kEscape, ""}};
  RunCommandsSwappedThenPrompt(runner, "a+", "\nPress");
  EXPECT_EQ(log, Concat({{Box("a")}, kChainEnd}));
}

TEST_F(RunCommandsTest, PlusLetsTheUserEditTheCommand) {
  struct Case {
    const char* name;
    std::string text;
    std::deque<std::pair<InputEnd, std::string>> answers;
    Log expected;
  } cases[] = {
      {"ESC skips the whole chain", "edit a.txt+ :fmt b.txt", {{InputEnd::kEscape, ""}},
       Concat({{Box("edit a.txt")}, kChainEnd})},
      {"Enter runs the edited command, then the rest", "edit a.txt+ :fmt b.txt",
       {{InputEnd::kEnter, "edit c.txt"}},
       Concat({{Box("edit a.txt")}, ChildSteps("edit c.txt"), ChildSteps("fmt b.txt"), kChainEnd})},
      {"an emptied command is not run and stops the chain", "a+ :b", {{InputEnd::kEnter, ""}},
       Concat({{Box("a")}, kChainEnd})},
      {"':' and '=' open the box again", "a+", {{InputEnd::kUp, "x"}, {InputEnd::kDown, "y"}, {InputEnd::kEnter, "z"}},
       Concat({{Box("a"), Box("a"), Box("a")}, ChildSteps("z"), kChainEnd})},
      {"a cancelled bang command waits for no key", "!a+ :b", {{InputEnd::kEscape, ""}},
       Concat({{Box("a")}, kChainEnd})},
      {"the last command's cancel changes nothing after it", "a :b+", {{InputEnd::kEscape, ""}},
       Concat({ChildSteps("a"), {Box("b")}, kChainEnd})},
      {"the text is cut to the box's width", std::string(80, 'x') + "+", {{InputEnd::kEnter, "y"}},
       Concat({{Box(std::string(72, 'x'))}, ChildSteps("y"), kChainEnd})},
  };
  for (auto& c : cases) {
    log.clear();
    console.answers = c.answers;
    RunCommands(runner, c.text);
    EXPECT_EQ(log, c.expected) << c.name;
  }
}

TEST_F(RunCommandsTest, SwappedFormRunsTheSameChain) {
  RunCommandsSwapped(runner, "!x :y");
  EXPECT_EQ(log, Concat({ChildSteps("x", true), ChildSteps("y"), kChainEnd}));
}

// The chain's result is its last command's; a command that could not be run
// keeps the interpreter's error on the console when the caller asks for it.
TEST_F(RunCommandsTest, ResultIsTheLastCommandsAndNotRunCommandsCanWait) {
  struct Case {
    const char* name;
    std::string text;
    int status;
    bool wait_if_not_run;
    bool run, succeeded;
    bool waited;
  } cases[] = {
      {"success", "a :b", 0, true, true, true, false},
      {"failure status", "a", 1, true, true, false, false},
      {"not found, waited for", "a", 127, true, true, false, true},
      {"not executable, waited for", "a", 126, true, true, false, true},
      {"not found, no wait asked", "a", 127, false, true, false, false},
      {"cancelled", "a+", 0, true, false, false, false},
  };
  for (const Case& c : cases) {
    log.clear();
    env.OnCommand([&](std::string_view) { return c.status; });
    console.answers = {{InputEnd::kEscape, ""}};
    ChainResult result = RunCommandsSwapped(runner, c.text, RunOptions{.wait_if_not_run = c.wait_if_not_run, .prompt_after_last = {}});
    EXPECT_EQ(result.run, c.run) << c.name;
    EXPECT_EQ(result.succeeded(), c.succeeded) << c.name;
    if (c.run) {
      EXPECT_EQ(result.child.status, c.status) << c.name;
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "key"), c.waited ? 1 : 0) << c.name;
  }
}

// The real shell: a command writes a file in a temporary directory, through
// /bin/sh when no interpreter is set and through the interpreter otherwise.
class PosixRunCommandsTest : public ::testing::Test {
 protected:
  PosixRunCommandsTest() : console(log) {
    std::random_device random;
    // Where scripts may run: the interpreter test runs one.
    dir = TestDirectoryRoot() /
          ("tavi_run_" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(dir);
  }
  ~PosixRunCommandsTest() override { std::filesystem::remove_all(dir); }

  // A file that cannot be opened reads as an empty string, so a command that wrote nothing fails
  // the comparison.
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }

  platform::PosixEnv env;
  Settings settings;
  ProgramPaths paths;
  Log log;
  FakeConsole console;
  CommandRunner runner{env, settings, paths, console};
  std::filesystem::path dir;
};

TEST_F(PosixRunCommandsTest, ShellCommandWritesAFile) {
  // The name holds a space, both forms of command substitution, a single quote and shell
  // operators; unquoted, the shell would act on them.
  std::string hostile = (dir / "a b$(echo x)`y`'z;&|*").string();
  // The variable is joined directly to "first.txt", so the value has to end in a slash.
  settings.tmpdir = dir.string() + "/";
  RunCommands(runner,
              "echo one > (tmpdir)first.txt :echo two > " + QuoteForShell(hostile));
  EXPECT_EQ(Read(dir / "first.txt"), "one\n");
  EXPECT_EQ(Read(hostile), "two\n");
  // Nothing but the two files: the quoted name ran no command substitution.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                          std::filesystem::directory_iterator()),
            2);
}

// Below a directory whose path is longer than 255 bytes the command runs
// whole: the output lands in the file named at its end, and nothing is
// written under a name made of the first part of the path.
TEST_F(PosixRunCommandsTest, ACommandLongerThan255BytesRunsWhole) {
  std::filesystem::path deep = dir / std::string(150, 'a') / std::string(150, 'b');
  std::filesystem::create_directories(deep);
  // As a writer composes it: the path quoted into the command.
  std::string command = "echo whole > " + QuoteForShell((deep / "out.txt").string());
  ASSERT_GT(command.size(), 255u);
  RunCommands(runner, command);
  EXPECT_EQ(Read(deep / "out.txt"), "whole\n");
  EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(dir),
                          std::filesystem::recursive_directory_iterator()),
            3);  // the two directories and the file
}

TEST_F(PosixRunCommandsTest, InterpreterFromComspecRunsTheCommand) {
  std::filesystem::path shell = dir / "my shell";
  {
    // The inner scope closes the stream, so the script is completely written before it is run.
    std::ofstream script(shell);
    // Writes its first two arguments, joined by "|", to "args" beside the script.
    script << "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$2\" > \"$(dirname \"$0\")/args\"\n";
  }
  std::filesystem::permissions(shell, std::filesystem::perms::owner_all);
  paths.interpreter = shell.string();
  RunCommands(runner, "  fmt  a.txt ");
  // The command arrives as one argument after "-c": the outer blanks are trimmed, the double space
  // inside is kept.
  EXPECT_EQ(Read(dir / "args"), "-c|fmt  a.txt");
}

}  // namespace
}  // namespace tavi
