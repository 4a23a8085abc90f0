#include "process/run_commands.h"

#include "base/line_buffer.h"
#include "config/path_variables.h"
#include "process/memory_swap.h"
#include "sjis/sjis.h"

namespace tavi {
namespace {

constexpr int kEditWidth = 72;

// Lets the user edit a command that ended in "+"; false when cancelled.
bool EditCommand(ChildConsole& console, std::string& command) {
  console.CutToWidth(command, kEditWidth);
  for (;;) {
    InputEnd end = console.InputBox(kEditCommandPrompt, command, kEditWidth);
    if (end == InputEnd::kEscape) return false;
    if (end == InputEnd::kEnter) return !command.empty();
    // ':' and '=' (the arrow keys in the editor) open the box again.
  }
}

bool NotRun(const platform::ChildResult& child) {
  return !child.started || child.status == 126 || child.status == 127;
}

// Runs one command through the interpreter; not run when the user cancelled
// it. With `wait_after` a key is waited for (below the prompt) before the
// screen is taken back.
ChainResult Run(const CommandRunner& runner, std::string command, bool wait_after,
                std::string_view prompt, RunOptions options) {
  ChildConsole& console = runner.console;
  if (!command.empty() && command.back() == '+') {
    command.pop_back();
    if (!EditCommand(console, command)) return {};
  }
  console.WriteConsole("\x1b[>5l");
  console.WriteConsole("\x1b[>1l");
  console.WriteConsole("\x1b[2J");
  console.RestoreKeys();
  // Nothing is reported on the screen: the user sees what the command did.
  // The result is the caller's to judge.
  platform::ChildResult child = runner.env.RunCommand(runner.paths.interpreter, command);
  // The key is read before the terminal is taken back, which repaints it.
  if (wait_after || (options.wait_if_not_run && NotRun(child))) console.WaitConsoleKey(prompt);
  console.InstallKeys();
  return ChainResult{true, child};
}

// A prompt makes the command wait for a key after it, as "!" does.
ChainResult RunOneCommand(const CommandRunner& runner, std::string_view text,
                          RunOptions options, std::string_view prompt = {}) {
  // On Linux a command line runs whole: the 255 bytes of a DOS command tail
  // would cut the path at its end (the output file of a formatter).
  std::string command(text);
  ExpandPathVariables(runner.settings, runner.paths, command);
  TrimBlanks(command);
  if (!command.empty() && command[0] == '!') {
    return Run(runner, command.substr(1), true, prompt, options);
  }
  return Run(runner, std::move(command), !prompt.empty(), prompt, options);
}

}  // namespace

ChainResult RunCommands(const CommandRunner& runner, std::string_view text, RunOptions options) {
  ChildConsole& console = runner.console;
  // The chain may live in a buffer a prompt reuses.
  const std::string chain(text);
  std::string_view rest = chain;
  ChainResult last{true, {}};
  for (size_t sep; last.run && (sep = sjis::Find(rest, " :")) != sjis::npos;) {
    last = RunOneCommand(runner, rest.substr(0, sep), options);
    rest.remove_prefix(sep + 2);
  }
  if (last.run) last = RunOneCommand(runner, rest, options, options.prompt_after_last);
  console.WriteConsole("\x1b[>1h");
  console.WriteConsole("\x1b[>5h");
  console.ReadLastRow();
  return last;
}

ChainResult RunCommandsSwapped(const CommandRunner& runner, std::string_view text,
                               RunOptions options) {
  if (runner.swap) SwapOut(*runner.swap);
  ChainResult result = RunCommands(runner, text, options);
  if (runner.swap) SwapIn(*runner.swap);
  return result;
}

void RunCommandsSwappedThenPrompt(const CommandRunner& runner, std::string_view text,
                                  std::string_view prompt) {
  RunCommandsSwapped(runner, text, RunOptions{.wait_if_not_run = false, .prompt_after_last = prompt});
}

}  // namespace tavi
