#include "startup/startup.h"

#include <new>

#include "base/exit_program.h"
#include "base/memory_services.h"
#include "platform/printable_text.h"
#include "config/nets.h"
#include "config/program_paths.h"
#include "pad/pad_writer.h"
#include "process/run_commands.h"
#include "screen/code_table.h"
#include "screen/keyboard.h"
#include "screen/screen.h"
#include "screen/terminal_session.h"
#include "startup/app.h"
#include "startup/demo_command.h"
#include "startup/init_command.h"
#include "startup/net_chooser.h"
#include "startup/net_control.h"
#include "startup/options.h"
#include "startup/export_command.h"
#include "startup/scan_command.h"
#include "startup/search_command.h"

namespace tavi {
namespace {

void DispatchNets(App& app, const std::vector<std::string>& nets) {
  if (!nets.empty()) {
    for (const std::string& net : nets) RunNet(app, net);
    return;
  }
  ConfigReading reading{app.env, app.paths, app.settings, app.line};
  std::vector<NetEntry> list = ListNets(reading);
  if (list.empty()) ExitProgram("ネットが登録されていません");
  if (list.size() == 1) {
    RunNet(app, list[0].netid);
    return;
  }
  if (app.flags.index_all) {
    // Every net is indexed before the chooser opens.
    for (const NetEntry& net : list) {
      app.net_argument = net.netid;
      OpenNet(app, net.netid);
      CloseNet(app);
    }
  }
  ChooseNets(app.screen, list, [&app](std::string_view netid) { RunNet(app, netid); });
}

void SetProgramPaths(App& app, bool demo = false) {
  app.paths = demo ? PrepareDemoNet(app.env) : LocateProgramPaths(app.env);
  if (app.paths.program.size() > kProgramPathLimit) ExitProgram("起動ディレクトリが深すぎます");
}

// The start-up sequence after the options; ends through ExitProgram.
[[noreturn]] void StartUp(App& app, const CommandLine& line) {
  app.flags = line.flags;
  DisableBreak(app.screen);
  InstallKeys(app.screen);
  SetProgramPaths(app, line.demo);
  SaveLineMode(app.screen);
  ReadGlobalSettings(app);
  if (app.settings.fepcontrol != 0) app.fep.Initialise();
  LoadCodeTable(app.env, app.settings, app.paths, app.line, app.screen_state.codes);
  if (!app.settings.autoexec.empty()) {
    RunCommands(app.commands, app.settings.autoexec);
  }
  // From here on the screen is wanted; the terminal is opened when the first
  // thing is shown, so what can be reported without one still is.
  RequestTerminal(app.screen);
  ConsoleWrite(app.screen, "\x1b[>5h\x1b[>1h\x1b[2J");
  {
    HeapBlock test = Allocate(8192);
    CheckedRelease(std::move(test), "testalloc");
  }
  DispatchNets(app, line.nets);
  ExitProgram("");
}

// Runs `body` and gives the message it ended the program with ("" when it
// returned); a failed allocation anywhere is the memory report.
template <typename F>
std::string ExitMessageOf(F&& body) {
  try {
    try {
      body();
    } catch (const std::bad_alloc&) {
      ExitProgram(std::string(kOutOfMemory));
    }
  } catch (const ProgramExit& exit) {
    return exit.message;
  }
  return "";
}

// The final message and the exit code. The paths and names in it came from
// disk, logs or the command line: their control bytes are shown in caret form.
int Report(platform::Env& env, const std::string& message) {
  if (message.empty()) return 0;
  env.WriteError(platform::PrintableText(message, "\n") + "\n");
  return 1;
}

// The exit steps, in order; returns the exit code.
int FinishExit(App& app, const std::string& message) {
  // A record left open by a fatal stop inside a net is closed before the
  // exit command, which may hand the pad to the macro system.
  FlushPadAtExit(app.pad);
  // The exit steps never take a terminal that nothing was shown on.
  app.screen_state.terminal_wanted = false;
  ConsoleWrite(app.screen, "\x1b[2J");
  RestoreLineMode(app.screen);
  if (app.settings.fepcontrol != 0) app.fep.Terminate();
  FlushKeys(app.screen);
  if (!app.settings.tatsutori.empty()) {
    try {
      RunCommands(app.commands, app.settings.tatsutori);
    } catch (const ProgramExit&) {
      // The message that ended the program is the one to report.
    }
  }
  RestoreKeys(app.screen);
  RestoreBreak(app.screen);
  ConsoleWrite(app.screen, app.settings.guideline ? "\x1b[>5l\x1b[>1l" : "\x1b[>5l");
  // The terminal is the user's again before the message is written.
  ReleaseTerminal(app.screen);
  return Report(app.env, message);
}

// tavi --scan, --export and --search: no console, keys or screen to set up
// or restore, and no start-up or exit command; returns the fatal message.
template <typename F>
std::string RunCommandMode(App& app, F&& command) {
  return ExitMessageOf([&] {
    SetProgramPaths(app);
    command();
  });
}

int RunScan(App& app, const std::string& netid) {
  return Report(app.env, RunCommandMode(app, [&] { RunScanCommand(app, netid); }));
}

int RunExport(App& app, const CommandLine::Export& request) {
  return Report(app.env,
                RunCommandMode(app, [&] { RunExportCommand(app, request.net, request.dir); }));
}

// tavi --search: exit codes as grep's: 0 found, 1 nothing found, 2 trouble.
int RunSearch(App& app, const CommandLine::Search& request) {
  bool found = false;
  std::string message =
      RunCommandMode(app, [&] { found = RunSearchCommand(app, request.net, request.pattern); });
  if (!message.empty()) {
    Report(app.env, message);
    return kSearchTrouble;
  }
  return found ? 0 : 1;
}

}  // namespace

int RunProgram(platform::Env& env, const std::vector<std::string>& args) {
  OptionResult options = ParseOptions(args);
  if (options.output) {
    if (options.to_standard_output) {
      env.WriteOutput(*options.output);
    } else {
      env.WriteError(*options.output);
    }
    return options.exit_code;
  }
  if (options.line.init) {
    return Report(env, ExitMessageOf([&] {
                    RunInitCommand(env, options.line.init->net, options.line.init->logdir);
                  }));
  }
  App app(env);
  if (options.line.scan_net) return RunScan(app, *options.line.scan_net);
  if (options.line.export_to) return RunExport(app, *options.line.export_to);
  if (options.line.search) return RunSearch(app, *options.line.search);
  return FinishExit(app, ExitMessageOf([&] { StartUp(app, options.line); }));
}

}  // namespace tavi
