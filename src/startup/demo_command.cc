#include "startup/demo_command.h"

#include <string>

#include "base/exit_program.h"
#include "base/file_services.h"
#include "config/config_reader.h"
#include "export/file_replacement.h"

namespace tavi {
namespace {

std::string Content(platform::Env& env, const std::string& path) {
  File in = OpenFile(env, path, "rb");
  std::string bytes;
  char buffer[8192];
  for (size_t n; (n = in.Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  return bytes;
}

// Written whole or not at all, so that a copy cut short is never taken for
// a log (or a configuration) on the next start.
void WriteWhole(platform::Env& env, const std::string& path, std::string_view bytes) {
  FileReplacement file(env, path);
  file.Write(bytes);
  file.Commit();
}

void MakeDirectory(platform::Env& env, const std::string& dir) {
  if (!env.MakeDirectories(dir, true)) ExitProgram(dir + " を作れません");
}

}  // namespace

ProgramPaths PrepareDemoNet(platform::Env& env) {
  const std::string executable = env.ProgramPath();
  const std::string bundled = FindDemoNet(env, executable);
  if (bundled.empty()) {
    ExitProgram("付属のデモのネット (demo.cfg と demo/) が " + executable +
                " の隣にも share/tavi/ にもみつかりません");
  }
  const std::string cache = UserCacheDirectory(env.Environment());
  if (cache.empty()) ExitProgram("HOME がないためデモのネットを写す場所がわかりません");
  // The demo configuration names its directories from "%TAVIHOME%": here
  // they become the copy's, within the length a directory setting takes.
  const std::string home = cache + "demo";
  if (home.size() + std::string_view("/work/").size() > kSettingLimit) {
    ExitProgram("デモのネットを写す場所 " + home + " は長すぎます (設定できるのは " +
                std::to_string(kSettingLimit) + " バイトまで)");
  }
  MakeDirectory(env, home + "/logs");
  MakeDirectory(env, home + "/work");
  for (const platform::DirEntry& e : env.ListDirectory(bundled + "demo")) {
    if (e.info.is_directory || e.name[0] == '.') continue;
    const std::string copy = home + "/logs/" + e.name;
    if (!env.Stat(copy)) WriteWhole(env, copy, Content(env, bundled + "demo/" + e.name));
  }
  std::string config = Content(env, bundled + "demo.cfg");
  // "%" is never the second byte of a Shift-JIS character.
  ReplaceAll(config, "%TAVIHOME%", home);
  WriteWhole(env, home + "/tavi.cfg", config);
  return ProgramPathsAt(env, home + "/tavi");
}

}  // namespace tavi
