#include "process/run_commands.h"

#include "base/line_buffer.h"
#include "config/path_variables.h"
#include "process/memory_swap.h"
#include "sjis/sjis.h"

namespace tavi {
namespace {

constexpr size_t kCommandLimit = 255;
constexpr int kEditWidth = 72;
constexpr int kEnter = 13;
constexpr int kEscape = 27;

// Lets the user edit a command that ended in "+"; false when cancelled.
bool EditCommand(ChildConsole& console, std::string& command) {
  console.CutToWidth(command, kEditWidth);
  for (;;) {
    int key = console.InputBox(kEditCommandPrompt, command, kEditWidth);
    if (key == kEscape) return false;
    if (key == kEnter) return !command.empty();
    // ':' and '=' (the arrow keys in the editor) open the box again.
  }
}

// Runs one command through the interpreter; false when the user cancelled it.
// With `wait_after` a key is waited for (below the prompt) before the screen
// is taken back.
bool Run(const CommandRunner& runner, std::string command, bool wait_after,
         std::string_view prompt) {
  ChildConsole& console = runner.console;
  if (!command.empty() && command.back() == '+') {
    command.pop_back();
    if (!EditCommand(console, command)) return false;
  }
  console.WriteConsole("\x1b[>5l");
  console.WriteConsole("\x1b[>1l");
  console.WriteConsole("\x1b[2J");
  console.RestoreKeys();
  // Neither the exit status nor a failure to start is reported: the user
  // sees what the command did.
  runner.env.RunCommand(runner.paths.interpreter, command);
  // The key is read before the terminal is taken back, which repaints it.
  if (wait_after) console.WaitConsoleKey(prompt);
  console.InstallKeys();
  return true;
}

// A prompt makes the command wait for a key after it, as "!" does.
bool RunOneCommand(const CommandRunner& runner, std::string_view text,
                   std::string_view prompt = {}) {
  std::string command(text.substr(0, sjis::BoundaryAtOrBefore(text, kCommandLimit)));
  ExpandPathVariables(runner.settings, runner.paths, command);
  TrimBlanks(command);
  if (!command.empty() && command[0] == '!') {
    return Run(runner, command.substr(1), true, prompt);
  }
  return Run(runner, std::move(command), !prompt.empty(), prompt);
}

void RunChain(const CommandRunner& runner, std::string_view text, std::string_view prompt) {
  ChildConsole& console = runner.console;
  // The chain may live in a buffer a prompt reuses.
  const std::string chain(text);
  std::string_view rest = chain;
  bool cancelled = false;
  for (size_t sep; !cancelled && (sep = sjis::Find(rest, " :")) != sjis::npos;) {
    cancelled = !RunOneCommand(runner, rest.substr(0, sep));
    rest.remove_prefix(sep + 2);
  }
  if (!cancelled) RunOneCommand(runner, rest, prompt);
  console.WriteConsole("\x1b[>1h");
  console.WriteConsole("\x1b[>5h");
  console.ReadLastRow();
}

}  // namespace

void RunCommands(const CommandRunner& runner, std::string_view text) { RunChain(runner, text, {}); }

void RunCommandsSwapped(const CommandRunner& runner, std::string_view text) {
  RunCommandsSwappedThenPrompt(runner, text, {});
}

void RunCommandsSwappedThenPrompt(const CommandRunner& runner, std::string_view text,
                                  std::string_view prompt) {
  if (runner.swap) SwapOut(*runner.swap);
  RunChain(runner, text, prompt);
  if (runner.swap) SwapIn(*runner.swap);
}

}  // namespace tavi
