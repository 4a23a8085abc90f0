// The configuration reader: the input is the configuration file beside the
// program, read as a start and a net opening read it, then as tavi --scan
// reads it (one opening of the file for the global and the net's sections)
// before its scan, for every net it names and for a log file name.
//
// Besides crashes, a finding is a net whose settings differ between the two
// ways of reading the same file, or that ends the program one way and not
// the other.
#include <cstdint>
#include <string>
#include <vector>

#include "config/key_table.h"
#include "config/nets.h"
#include "fuzz/fuzz_nets.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/settings_listing.h"
#include "screen/file_services.h"
#include "startup/code_table.h"
#include "startup/exit_program.h"
#include "startup/program_paths.h"
#include "startup/scan_command.h"

namespace tavi::fuzz {
namespace {

const logindex::GeneratedLog& FirstLog() {
  static const logindex::GeneratedLog log =
      logindex::LogGenerator(SmallNet(UpSystem::KTXmmm, 3)).GenerateNet().front();
  return log;
}

struct Machine {
  explicit Machine(std::string_view config) : app(env) {
    for (const char* dir : {"/tavi", "/log", "/idx", "/tmp", "/work"}) env.AddDirectory(dir);
    env.AddFile("/tavi/tavi.cfg", config);
    env.AddFile("/log/" + FirstLog().name, FirstLog().text, FirstLog().stamp);
    env.SetEnvironment({"TAVIHOME=/tavi", "LOGS=/log/", "LONG=" + std::string(70, 'x'),
                        "表=/tmp", "COMSPEC=/bin/sh"});
    env.SetProgramPath("/tavi/tavi");
    app.paths = DeriveProgramPaths("/tavi/tavi", "/bin/sh");
  }
  platform::MemoryEnv env;
  App app;
};

// What a net's opening ends with: its settings, or the fatal message.
template <typename F>
std::string Outcome(App& app, F&& read) {
  try {
    read();
  } catch (const ProgramExit& exit) {
    return "exit: " + exit.message;
  }
  return SettingsListing(app.settings);
}

void ReadNet(std::string_view config, const std::string& argument) {
  Machine twice(config), once(config);
  std::string two_openings = Outcome(twice.app, [&] {
    ResetSettings(twice.app);
    ReadNetSettings(twice.app, argument);
  });
  std::string one_opening = Outcome(once.app, [&] {
    File file = OpenFile(once.env, once.app.paths.config_file, "rt");
    ResetSettings(once.app, file);
    ReadNetSettings(once.app, argument, file);
  });
  if (two_openings != one_opening) {
    Finding("one opening of the configuration reads a net otherwise than two",
            "two openings:\n" + two_openings + "one opening:\n" + one_opening);
  }
  Machine scan(config);
  try {
    RunScanCommand(scan.app, argument);
  } catch (const ProgramExit&) {
  }
}

}  // namespace

void FuzzOne(std::string_view data) {
  Machine start(data);
  std::vector<NetEntry> nets;
  try {
    ResetSettings(start.app);
    LoadCodeTable(start.app);
    nets = ListNets(start.app);
  } catch (const ProgramExit&) {
    return;
  }
  size_t count = 0;
  for (const NetEntry& net : nets) {
    if (++count > 3) break;
    ReadNet(data, net.netid);
  }
  ReadNet(data, "/log/" + FirstLog().name);
}

}  // namespace tavi::fuzz
