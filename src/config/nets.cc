/*
 * Lists the nets of the configuration file and applies the sections that match the one being
 * opened. ReadNetSettings writes over reading.settings without resetting them, so ResetSettings
 * has to run first or the previous net's values would remain. It scans for matching netid lines,
 * lets ReadSection apply them, and then derives the file names that depend on the result.
 */
#include "config/nets.h"

#include "base/exit_program.h"
#include "base/file_services.h"
#include "config/config_file.h"
#include "config/config_reader.h"
#include "config/path_variables.h"
#include "sjis/sjis.h"

namespace tavi {

std::vector<NetEntry> ListNets(ConfigReading& reading) {
  std::vector<NetEntry> nets;
  std::string default_name = "(謎)";
  File file = OpenConfigFile(reading.env, reading.paths.config_file);
  while (ReadLine(file, reading.line)) {
    KeyValue kv = SplitKeyValue(reading.line.view());
    if (kv.key == "netid") {
      // Tested before adding, so 18 nets fit and the nineteenth ends the program.
      if (nets.size() == kMaxNets) ExitProgram("ネットが多すぎます");
      nets.push_back(NetEntry{std::string(kv.value), default_name});
    } else if (kv.key == "netname") {
      // Before the first netid, a netname is the default for the nets that follow; later it names
      // only the latest net.
      if (nets.empty()) {
        default_name = std::string(kv.value);
      } else {
        if (kv.value.size() > kSettingLimit) ExitProgram("ネット名が長すぎます");
        nets.back().display_name = std::string(kv.value);
      }
    }
  }
  return nets;
}

void ReadNetSettings(ConfigReading& reading, std::string_view argument) {
  File config = OpenConfigFile(reading.env, reading.paths.config_file);
  ReadNetSettings(reading, argument, config);
}

void ReadNetSettings(ConfigReading& reading, std::string_view argument, File& file) {
  // If the file cannot be rewound, the caller's File is replaced by a new opening.
  if (!file.Seek(0)) file = OpenConfigFile(reading.env, reading.paths.config_file);
  Settings& s = reading.settings;
  s.netid.clear();
  s.single_file_mode = false;

  // Names are matched lower-cased; the file name itself keeps its case.
  std::string a(argument);
  size_t slash = sjis::FindLastChar(a, '/');
  if (slash == sjis::npos) slash = sjis::FindLastChar(a, ':');
  std::string b = slash == sjis::npos ? a : a.substr(slash + 1);
  std::string b_lower = sjis::Lowered(b);

  reading.line_number = 0;
  while (ReadLine(file, reading.line)) {
    ++reading.line_number;
    KeyValue kv = SplitKeyValue(reading.line.view());
    if (kv.key != "netid") continue;
    std::string id = sjis::Lowered(kv.value);
    if (id.size() > 4) ConfigError(reading, "4 バイト以上の netid が定義されています");
    // An empty id would match any argument, since comparing zero characters succeeds.
    if (id.empty()) ConfigError(reading, "netid が空になっています");
    // The id must be a prefix of the name: "xy" matches "xy0512.log", but "abc" does not match the
    // shorter "ab".
    if (b_lower.compare(0, id.size(), id) == 0) {
      s.netid = id;
      if (s.netid != b_lower) s.single_file_mode = true;
      // This also consumes the netid line that ends the section, so the loop does not test that
      // one.
      ReadSection(reading, file);
    }
  }
  if (s.netid.empty()) {
    s.netid = "tmp";
    s.single_file_mode = true;
  }
  if (s.single_file_mode) {
    s.logname = b;
    // For "/var/log/XY0512.log", 19 bytes less the name's 10 leave "/var/log/", which replaces the
    // section's logdir.
    if (b.size() != a.size()) {
      std::string dir = a.substr(0, a.size() - b.size());
      if (dir.size() > kSettingLimit) ExitProgram("ログディレクトリが長すぎます");
      s.logdir = dir;
    }
  }
  s.edit_file = s.tmpdir + "tavi.tmp";
  s.formatted_file = s.tmpdir + "tavi.fmt";
  // Runs once netid and the directories are settled, since the names may refer to them. Results
  // are stored at once, so later names see earlier ones expanded.
  for (std::string* name : {&s.padname, &s.memoname, &s.swapname, &s.quotname, &s.logname,
                            &s.rfname, &s.signname}) {
    ExpandPathVariables(s, reading.paths, *name);
  }
}

namespace {

void AddEntry(const ConfigReading& reading, std::vector<MenuEntry>& list, std::string_view value) {
  KeyValue kv = SplitKeyValue(value);
  MenuEntry entry{std::string(kv.key), std::string(kv.value)};
  ExpandEnvironment(reading, entry.command);
  list.push_back(std::move(entry));
}

}  // namespace

void ParseMenu(ConfigReading& reading, std::string_view value) {
  if (reading.settings.menu.size() == kMaxMenuEntries) ConfigError(reading, "メニューが多すぎます");
  AddEntry(reading, reading.settings.menu, value);
}

void ParseBox(ConfigReading& reading, std::string_view value) {
  if (reading.settings.box.size() == kMaxBoxes) ConfigError(reading, "ボックスの指定が多すぎます");
  AddEntry(reading, reading.settings.box, value);
}

}  // namespace tavi
