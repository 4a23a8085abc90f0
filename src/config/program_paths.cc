/*
 * Works out where the program's configuration, help file and demo net are, and the user's own
 * directories, from the executable's path and the environment. LocateProgramPaths tries the homes
 * from ConfigurationHomes in order, and the first with a ".cfg" file decides; if there is none,
 * the program ends with a message listing the places. ProgramPathsAt then derives the file names
 * from that home and looks for a help file. A home is a path without extension, such as
 * "/home/u/.config/tavi/tavi", and directories are passed around with their closing "/", so names
 * are simply appended.
 */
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
  // `dot` counts from name_start, so the two are added: in "/a.b/tavi.exe" they are 4 and 5, and
  // the first 9 characters are "/a.b/tavi".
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
  // "" and "/" have no directory above them and are returned unchanged.
  if (dir.size() <= 1) return dir;
  // The closing slash is taken off first; otherwise the search would find that slash and return
  // the same directory.
  return DirectoryOf(std::string_view(dir).substr(0, dir.size() - 1));
}

// An empty argument would become "/", the root, so the callers test for an empty value before
// calling.
std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir.push_back('/');
  return dir;
}

// An unset variable and an empty one both give "", so callers need only one test.
std::string NonEmpty(const std::vector<std::string>& environment, std::string_view name) {
  return platform::FindEnvironmentValue(environment, name).value_or("");
}

// A relative path in the XDG variable is ignored, as the XDG base directory rules ask, and HOME is
// used. HOME=/home/u with ".config/" gives "/home/u/.config/tavi/". The result is "" when neither
// variable helps, and callers must check for that.
std::string UserDirectory(const std::vector<std::string>& environment, std::string_view variable,
                          std::string_view under_home) {
  std::string xdg = NonEmpty(environment, variable);
  if (!xdg.empty() && xdg[0] == '/') return WithSlash(xdg) + "tavi/";
  std::string home = NonEmpty(environment, "HOME");
  if (!home.empty()) return WithSlash(home) + std::string(under_home) + "tavi/";
  return "";
}

bool IsFile(platform::Env& env, const std::string& path) {
  std::optional<platform::FileInfo> info = env.Stat(path);
  return info && !info->is_directory;
}

// "設定ファイルがみつかりません", every place tried, how to write a starter
// configuration (tavi --init) and how to try the bundled demo net.
[[noreturn]] void NoConfiguration(platform::Env& env, std::string_view executable,
                                  const std::vector<std::string>& tried) {
  std::string message = "設定ファイルがみつかりません。次の順に探しました:\n";
  // The homes carry no extension, so it is added the same way as in the search, and the message
  // shows the paths really tried.
  for (const std::string& home : tried) message += "  " + WithExtension(home, ".cfg") + "\n";
  message +=
      "始めるには、ネットの netid (ログの名前の頭) とログのあるディレクトリを指定して"
      "設定ファイルを作ります:\n  tavi --init NETID LOGDIR\n";
  if (!FindDemoNet(env, executable).empty()) {
    message += "すぐに試すには、付属のデモのネットを開きます:\n  tavi --demo\n";
  }
  message += "設定の書き方は man tavi にあります。";
  // Must not return: the function is [[noreturn]], and LocateProgramPaths dereferences its result
  // pointer right after the call.
  ExitProgram(message);
}

}  // namespace

// Looks beside the executable first, then in the installed place: for "/usr/local/bin/tavi" these
// are "/usr/local/bin/" and "/usr/local/share/tavi/". Both demo.cfg and the directory demo must be
// there. The result ends in "/", and "" means not found.
std::string FindDemoNet(platform::Env& env, std::string_view executable) {
  for (const std::string& dir : {DirectoryOf(executable), PrefixOf(executable) + "share/tavi/"}) {
    if (IsFile(env, dir + "demo.cfg") && env.IsDirectory(dir + "demo")) return dir;
  }
  return "";
}

std::string UserConfigDirectory(const std::vector<std::string>& environment) {
  return UserDirectory(environment, "XDG_CONFIG_HOME", ".config/");
}

std::string UserStateDirectory(const std::vector<std::string>& environment) {
  return UserDirectory(environment, "XDG_STATE_HOME", ".local/state/");
}

std::string UserCacheDirectory(const std::vector<std::string>& environment) {
  return UserDirectory(environment, "XDG_CACHE_HOME", ".cache/");
}

// Only builds strings; no file needs to exist. "/opt/tavi/tavi" gives "/opt/tavi/tavi.cfg",
// "/opt/tavi/tavi.hlp" and the directory "/opt/tavi/".
ProgramPaths DeriveProgramPaths(std::string_view program, std::string_view interpreter) {
  ProgramPaths paths;
  paths.program = std::string(program);
  paths.config_file = WithExtension(program, ".cfg");
  paths.help_file = WithExtension(program, ".hlp");
  paths.program_dir = DirectoryOf(program);
  paths.interpreter = std::string(interpreter);
  return paths;
}

// The order is the priority: TAVIHOME, the executable's own place, then the user's directory. The
// executable is added unconditionally, so the list is never empty.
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
  // Points into `homes`, which must stay alive and unchanged until the last line has used it.
  const std::string* found = nullptr;
  for (const std::string& home : homes) {
    if (IsFile(env, WithExtension(home, ".cfg"))) {
      found = &home;
      break;
    }
  }
  if (found == nullptr) NoConfiguration(env, executable, homes);
  return ProgramPathsAt(env, *found);
}

ProgramPaths ProgramPathsAt(platform::Env& env, std::string_view program) {
  const std::string executable = env.ProgramPath();
  ProgramPaths paths = DeriveProgramPaths(program, NonEmpty(env.Environment(), "COMSPEC"));
  // The configuration may be in the user's directory while the help file was installed with the
  // program, so the executable's places follow. The braced list holds copies, so assigning
  // help_file inside the loop does not disturb it. If no file is found, help_file keeps the name
  // beside the configuration.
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
