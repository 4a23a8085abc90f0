// The command runner: every child program (editor, formatter, encoder,
// decoders, menu and exec commands, autoexec and tatsutori) runs through it.
//
// A command text is a chain of commands separated by " :". A command that
// begins with "!" waits for a key after it has run, so its output can be
// read; one that ends in "+" is first shown to the user for editing, and
// cancelling it stops the rest of the chain. Path variables ("(logdir)",
// "(netid)", ...) are expanded in each command just before it runs. The
// command goes to the command interpreter (ProgramPaths::interpreter, else
// /bin/sh) as written: callers quote the paths they insert (shell_quote.h).
#ifndef TAVI_PROCESS_RUN_COMMANDS_H_
#define TAVI_PROCESS_RUN_COMMANDS_H_

#include <string>
#include <string_view>

#include "config/program_paths.h"
#include "config/settings.h"
#include "platform/env.h"
#include "process/memory_swap.h"
#include "screen/input_end.h"

namespace tavi {

// The screen and keyboard services the runner uses around a child, in the
// order it calls them. Kept behind an interface so the runner stands alone
// in tests.
//
// STOP and CTRL+C are not handed over here: Env::RunCommand gives the child
// the default signal handling while this program goes on ignoring them, so
// that a CTRL+C meant for the editor cannot end the program behind it.
class ChildConsole {
 public:
  virtual ~ChildConsole() = default;
  // Cuts the text to at most `columns` display columns.
  virtual void CutToWidth(std::string& text, int columns) = 0;
  // The one-line input box; returns its exit key: 13 (Enter), 27 (ESC), ':'
  // or '='. Only Enter stores the edited text in `buffer`.
  virtual InputEnd InputBox(std::string_view prompt, std::string& buffer, int width) = 0;
  // A console sequence: cursor, function-key line, clearing.
  virtual void WriteConsole(std::string_view sequence) = 0;
  // Hands the terminal to the child: the console's own key handling.
  virtual void RestoreKeys() = 0;
  // Waits for one key without echo while the child's output is still shown,
  // with the prompt (when not empty) written below it.
  virtual void WaitConsoleKey(std::string_view prompt) = 0;
  // Takes the terminal again after the child.
  virtual void InstallKeys() = 0;
  // Re-reads the screen's last row: the child may have resized the terminal.
  virtual void ReadLastRow() = 0;
};

inline constexpr std::string_view kEditCommandPrompt = "子プロセス実行";

// What the runner works on: the Env that runs the child, the settings and
// paths the path variables come from (the paths also name the interpreter),
// the console around the child, and the swap a swapped run moves the large
// blocks out with (none: nothing moves). Start-up assembles one over the
// program's parts and hands it to whatever starts programs.
struct CommandRunner {
  platform::Env& env;
  const Settings& settings;
  const ProgramPaths& paths;
  ChildConsole& console;
  MemorySwap* swap = nullptr;
};

struct RunOptions {
  // When the interpreter cannot be started or says the command could not
  // be found or executed (status 127 or 126), its error stays on the
  // console until a key: a program that is not installed is seen to be so.
  bool wait_if_not_run = false;
  // When not empty, written below the last command's output, and a key is
  // waited for before the screen is taken back.
  std::string_view prompt_after_last;
};

// The options of the user's editor: one that cannot be run is seen not to.
inline constexpr RunOptions kShowFailureToRun{.wait_if_not_run = true, .prompt_after_last = {}};

// What became of the chain's last command: run (not cancelled by the user)
// and, if so, what the interpreter reported.
struct ChainResult {
  bool run = false;
  platform::ChildResult child;
  // Run, and the interpreter reported success.
  bool succeeded() const { return run && child.started && child.status == 0; }
};

// Runs the chain, with every data block kept in memory.
ChainResult RunCommands(const CommandRunner& runner, std::string_view text,
                        RunOptions options = {});

// Runs the chain with the large blocks moved out of memory around it; the
// form every caller but the start-up and exit commands uses.
ChainResult RunCommandsSwapped(const CommandRunner& runner, std::string_view text,
                               RunOptions options = {});

// RunCommandsSwapped for a program whose messages the user reads (a
// decoder): after the last command the prompt is written below its output
// and a key is waited for before the screen is taken back.
void RunCommandsSwappedThenPrompt(const CommandRunner& runner, std::string_view text,
                                  std::string_view prompt);

}  // namespace tavi

#endif  // TAVI_PROCESS_RUN_COMMANDS_H_
