#include "startup/startup.h"

#include <new>

#include "config/key_table.h"
#include "config/nets.h"
#include "screen/memory_services.h"
#include "startup/app.h"
#include "startup/exit_program.h"
#include "startup/net_control.h"
#include "startup/options.h"
#include "startup/program_paths.h"
#include "startup/scan_command.h"

namespace tavi {
namespace {

void DispatchNets(App& app, const std::vector<std::string>& nets) {
  if (!nets.empty()) {
    for (const std::string& net : nets) RunNet(app, net);
    return;
  }
  std::vector<NetEntry> list = ListNets(app);
  if (list.empty()) ExitProgram("ネットが登録されていません");
  if (list.size() == 1) {
    RunNet(app, list[0].netid);
    return;
  }
  if (app.flags.index_all) {
    for (const NetEntry& net : list) RunNet(app, net.netid);
  }
}

void SetProgramPaths(App& app) {
  std::string program = app.env.ProgramPath();
  std::optional<std::string> comspec = FindEnvironmentValue(app.env.Environment(), "COMSPEC");
  app.paths = DeriveProgramPaths(program, comspec.value_or(""));
  if (program.size() > kProgramPathLimit) ExitProgram("起動ディレクトリが深すぎます");
}

// The start-up sequence after the options; ends through ExitProgram.
[[noreturn]] void StartUp(App& app, const CommandLine& line) {
  app.flags = line.flags;
  SetProgramPaths(app);
  if (line.scan_net) {
    // No screen, no start-up command: only the scan of opening the net.
    RunScanCommand(app, *line.scan_net);
    ExitProgram("");
  }
  ResetSettings(app);
  if (app.settings.fepcontrol != 0) app.fep.Initialise();
  {
    HeapBlock test = Allocate(8192);
    CheckedRelease(std::move(test), "testalloc");
  }
  DispatchNets(app, line.nets);
  ExitProgram("");
}

// The exit steps, in order; returns the exit code.
int FinishExit(App& app, const std::string& message) {
  if (app.settings.fepcontrol != 0) app.fep.Terminate();
  if (message.empty()) return 0;
  app.env.WriteError(message + "\n");
  return 1;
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
  App app(env);
  try {
    try {
      StartUp(app, options.line);
    } catch (const std::bad_alloc&) {
      ExitProgram(std::string(kOutOfMemory));
    }
  } catch (const ProgramExit& exit) {
    return FinishExit(app, exit.message);
  }
}

}  // namespace tavi
