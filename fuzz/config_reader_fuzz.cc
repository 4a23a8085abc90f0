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

#include "base/exit_program.h"
#include "base/file_services.h"
#include "config/config_reader.h"
#include "config/key_table.h"
#include "config/nets.h"
#include "config/program_paths.h"
#include "fuzz/fuzz_nets.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/settings_listing.h"
#include "startup/app.h"
#include "screen/code_table.h"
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
  // The configuration reading over the machine's parts, as start-up
  // assembles it.
  ConfigReading Reading() { return {app.env, app.paths, app.settings, app.line}; }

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
    ConfigReading reading = twice.Reading();
    ResetSettings(reading);
    ReadNetSettings(reading, argument);
  });
  std::string one_opening = Outcome(once.app, [&] {
    File file = OpenFile(once.env, once.app.paths.config_file, "rt");
    ConfigReading reading = once.Reading();
    ResetSettings(reading, file);
    ReadNetSettings(reading, argument, file);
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
    ConfigReading reading = start.Reading();
    ResetSettings(reading);
    LoadCodeTable(start.env, start.app.settings, start.app.paths, start.app.line,
                  start.app.screen_state.codes);
    nets = ListNets(reading);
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
