#include "config/program_paths.h"

#include <optional>

#include "base/exit_program.h"
#include "platform/environment.h"
#include "sjis/sjis.h"

namespace tavi {
namespace {

// Everything after the last "." of the file name replaced by `extension`; a
// name without "." gets it appended. (A "." in a directory name is not an
// extension: Linux directories such as ".local" have them.)
std::string WithExtension(std::string_view path, std::string_view extension) {
  size_t slash = sjis::FindLastChar(path, '/');
  size_t name_start = slash == sjis::npos ? 0 : slash + 1;
  size_t dot = sjis::FindLastChar(path.substr(name_start), '.');
  std::string base(dot == sjis::npos ? path : path.substr(0, name_start + dot));
  return base + std::string(extension);
}

// The directory of a path, with its "/" ("" for a bare name).
std::string DirectoryOf(std::string_view path) {
  size_t slash = sjis::FindLastChar(path, '/');
  return slash == sjis::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// The directory above the executable's: the prefix it was installed under
// ("/usr/local/" for "/usr/local/bin/tavi").
std::string PrefixOf(std::string_view executable) {
  std::string dir = DirectoryOf(executable);
  if (dir.size() <= 1) return dir;
  return DirectoryOf(std::string_view(dir).substr(0, dir.size() - 1));
}

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir.push_back('/');
  return dir;
}

std::string NonEmpty(const std::vector<std::string>& environment, std::string_view name) {
  return platform::FindEnvironmentValue(environment, name).value_or("");
}

// The per-user configuration directory ("" when neither variable gives one).
std::string UserConfigDirectory(const std::vector<std::string>& environment) {
  std::string xdg = NonEmpty(environment, "XDG_CONFIG_HOME");
  if (!xdg.empty() && xdg[0] == '/') return WithSlash(xdg) + "tavi/";
  std::string home = NonEmpty(environment, "HOME");
  if (!home.empty()) return WithSlash(home) + ".config/tavi/";
  return "";
}

bool IsFile(platform::Env& env, const std::string& path) {
  std::optional<platform::FileInfo> info = env.Stat(path);
  return info && !info->is_directory;
}

// "設定ファイルがみつかりません", every place tried, where to write one and
// the demo configuration to start from. The place to write is the first
// one tried ($TAVIHOME), else the user's, else the one beside the program.
[[noreturn]] void NoConfiguration(platform::Env& env, std::string_view executable,
                                  const std::vector<std::string>& tried) {
  std::string message = "設定ファイルがみつかりません。次の順に探しました:\n";
  for (const std::string& home : tried) message += "  " + WithExtension(home, ".cfg") + "\n";
  bool beside = tried.front() == executable && tried.size() == 1;
  const std::string& home = tried.front() == executable ? tried.back() : tried.front();
  std::string place = WithExtension(home, ".cfg");
  message += "始めるには " + place + " に設定ファイルを書いてください (書き方は man tavi)。";
  std::string example;
  for (const std::string& candidate :
       {DirectoryOf(executable) + "demo.cfg", PrefixOf(executable) + "share/tavi/demo.cfg"}) {
    if (IsFile(env, candidate)) {
      example = candidate;
      break;
    }
  }
  if (!example.empty()) {
    message += "\nデモ用の設定 " + example + " を写して、logdir と idxdir を直すのが早道です:\n  ";
    if (!beside) message += "mkdir -p " + DirectoryOf(place) + " && ";
    message += "cp " + example + " " + place;
  }
  ExitProgram(message);
}

}  // namespace

ProgramPaths DeriveProgramPaths(std::string_view program, std::string_view interpreter) {
  ProgramPaths paths;
  paths.program = std::string(program);
  paths.config_file = WithExtension(program, ".cfg");
  paths.help_file = WithExtension(program, ".hlp");
  paths.program_dir = DirectoryOf(program);
  paths.interpreter = std::string(interpreter);
  return paths;
}

std::vector<std::string> ConfigurationHomes(std::string_view executable,
                                            const std::vector<std::string>& environment) {
  std::vector<std::string> homes;
  std::string tavihome = NonEmpty(environment, "TAVIHOME");
  if (!tavihome.empty()) homes.push_back(WithSlash(tavihome) + "tavi");
  homes.emplace_back(executable);
  std::string user_dir = UserConfigDirectory(environment);
  if (!user_dir.empty()) homes.push_back(user_dir + "tavi");
  return homes;
}

ProgramPaths LocateProgramPaths(platform::Env& env) {
  const std::string executable = env.ProgramPath();
  const std::vector<std::string>& environment = env.Environment();
  std::vector<std::string> homes = ConfigurationHomes(executable, environment);
  const std::string* found = nullptr;
  for (const std::string& home : homes) {
    if (IsFile(env, WithExtension(home, ".cfg"))) {
      found = &home;
      break;
    }
  }
  if (found == nullptr) NoConfiguration(env, executable, homes);
  ProgramPaths paths = DeriveProgramPaths(*found, NonEmpty(environment, "COMSPEC"));
  for (const std::string& help : {paths.help_file, WithExtension(executable, ".hlp"),
                                  PrefixOf(executable) + "share/tavi/tavi.hlp"}) {
    if (IsFile(env, help)) {
      paths.help_file = help;
      break;
    }
  }
  return paths;
}

}  // namespace tavi
