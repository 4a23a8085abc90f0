#include "startup/init_command.h"

#include <optional>
#include <string>
#include <vector>

#include "base/exit_program.h"
#include "platform/printable_text.h"
#include "config/config_reader.h"
#include "config/dialect.h"
#include "config/program_paths.h"
#include "export/file_replacement.h"
#include "logindex/log_names.h"
#include "platform/cp932_to_utf8.h"
#include "sjis/sjis.h"

namespace tavi {
namespace {

// A net id as the configuration holds it and as log names begin: one to
// four letters or digits.
bool IsNetId(std::string_view id) {
  if (id.empty() || id.size() > 4) return false;
  for (char c : id) {
    bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

// `path` made absolute from the current directory, without "." and ".."
// parts or repeated "/", ending in "/". ("/" and "." are never the second
// byte of a Shift-JIS character, so the parts are cut byte by byte.)
std::string AbsoluteDirectory(platform::Env& env, std::string_view path) {
  std::string whole = !path.empty() && path[0] == '/' ? std::string(path)
                                                      : env.CurrentDirectory() + "/" + std::string(path);
  std::vector<std::string> parts;
  for (size_t start = 0; start <= whole.size();) {
    size_t slash = whole.find('/', start);
    if (slash == std::string::npos) slash = whole.size();
    std::string part = whole.substr(start, slash - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = slash + 1;
  }
  std::string dir = "/";
  for (const std::string& part : parts) dir += part + "/";
  return dir;
}

// What the user gave or the environment holds, as a message shows it: a
// control byte in caret form.
std::string Shown(std::string_view text) { return platform::PrintableText(text); }

// A directory value the configuration can hold as written: a value is cut
// at ";", "%NAME%" is replaced from the environment, and 72 bytes is the most
// a directory setting takes.
void CheckWritable(std::string_view what, const std::string& dir) {
  for (char c : dir) {
    if (c == ';' || c == '%' || static_cast<unsigned char>(c) < 0x20) {
      ExitProgram(std::string(what) + " " + Shown(dir) +
                  " には設定ファイルに書けない文字 (; % や制御文字) があります");
    }
  }
  if (dir.size() > kSettingLimit) {
    ExitProgram(std::string(what) + " " + Shown(dir) + " は長すぎます (設定できるのは " +
                std::to_string(kSettingLimit) + " バイトまで)");
  }
}

void MakeDirectory(platform::Env& env, const std::string& dir) {
  if (!env.MakeDirectories(dir, true)) ExitProgram(Shown(dir) + " を作れません");
}

size_t CountLogs(platform::Env& env, const std::string& logdir, const std::string& netid) {
  size_t logs = 0;
  for (const platform::DirEntry& e : env.ListDirectory(logdir)) {
    std::string name = sjis::Lowered(e.name);
    if (!e.info.is_directory && name.compare(0, netid.size(), netid) == 0 &&
        logindex::IsAcceptedLogName(name, netid, "")) {
      ++logs;
    }
  }
  return logs;
}

// The names `upsystem` takes, each after a space, in the dialect table's order.
std::string DialectNames() {
  std::string names;
  for (const Dialect& d : Dialects()) names += " " + std::string(d.name);
  return names;
}

std::string StarterConfiguration(const std::string& netid, const std::string& logdir,
                                 const std::string& state, const std::string& cache) {
  return "; tavi の設定ファイル: tavi --init が書きました。UTF-8 のまま直せます。\n"
         "; 書き方は man tavi にあります。\";\" から行末まではコメントです。\n"
         ";\n"
         "; 文章を書くエディタ: 書かなければ $VISUAL、なければ $EDITOR、なければ vi です。\n"
         ";editor vim\n"
         "\n"
         "; 索引ファイルの置き場所と、書きかけの文章などの作業ファイルの置き場所\n"
         "idxdir " + state + "\n"
         "tmpdir " + cache + "\n"
         "swapdir " + cache + "\n"
         "\n"
         "; ここからネットごとの設定です (netid の行から次の netid の行まで)。\n"
         "; ログは logdir の中の、名前が netid で始まり \".log\" か \".lo2\" を含むファイル\n"
         "; (" + netid + "0612.log, " + netid + "0612.lo2) と、番号の付いたファイル (" + netid +
         ".001) です。\n"
         "; 書いた返事などのパッドファイル (" + netid + "pad.) も logdir に置きます。\n"
         "netid " + netid + "\n"
         "netname " + netid + "\n"
         "logdir " + logdir + "\n"
         "; ログを取ったマクロ:" + DialectNames() + "\n"
         ";upsystem KTXmmm\n"
         "; ネットでの自分の ID\n"
         ";userid\n";
}

}  // namespace

void RunInitCommand(platform::Env& env, std::string_view netid_argument, std::string_view logdir_argument) {
  if (!IsNetId(netid_argument)) {
    ExitProgram("netid " + Shown(netid_argument) + " は使えません: 英数字 1 から 4 文字です");
  }
  const std::string netid = sjis::Lowered(netid_argument);
  const std::vector<std::string>& environment = env.Environment();
  const std::string config_dir = UserConfigDirectory(environment);
  const std::string state = UserStateDirectory(environment);
  const std::string cache = UserCacheDirectory(environment);
  if (config_dir.empty() || state.empty() || cache.empty()) {
    ExitProgram("HOME がないため設定ファイルの置き場所がわかりません");
  }
  const std::string config = config_dir + "tavi.cfg";
  if (env.Stat(config)) {
    ExitProgram(Shown(PathForUser(env, config)) +
                " はもうあります。書き換えないので、直すか、別の名前にしてからもう一度どうぞ");
  }
  const std::string logdir = AbsoluteDirectory(env, logdir_argument);
  if (!env.IsDirectory(logdir)) {
    // A file there is named as it is, without the directory's "/".
    const std::string given = logdir.substr(0, logdir.size() - 1);
    if (env.Stat(given)) ExitProgram("ログのディレクトリ " + Shown(given) + " はディレクトリではありません");
    ExitProgram("ログのディレクトリ " + Shown(logdir) + " がみつかりません");
  }
  CheckWritable("ログのディレクトリ", logdir);
  CheckWritable("索引のディレクトリ", state);
  CheckWritable("作業ファイルのディレクトリ", cache);

  MakeDirectory(env, config_dir);
  MakeDirectory(env, state);
  MakeDirectory(env, cache);
  {
    platform::Cp932ToUtf8 utf8;
    FileReplacement file(env, config);
    file.Write(utf8.Convert(StarterConfiguration(netid, logdir, state, cache)));
    file.Commit();
  }

  size_t logs = CountLogs(env, logdir, netid);
  std::string report = "設定ファイルを書きました: " + PathForUser(env, config) + "\n";
  report += "  ネット " + netid + " のログ: " + logdir +
            (logs == 0 ? std::string(" (いまはまだありません)")
                       : " (いま " + std::to_string(logs) + " 個)") +
            "\n";
  report += "  索引: " + PathForUser(env, state) + "\n";
  report += "  作業ファイル: " + PathForUser(env, cache) + "\n";
  report += logindex::LogNamingRule(netid) + "。\n";
  if (logs == 0) {
    report += "ログが別の名前で取ってあれば、" + netid +
              " で始まる名前に変えてください (一つのログなら tavi ファイル名 でも開けます)。\n";
  }
  // A configuration found before the user's own is the one read.
  // The last place looked at is the user's own, just written.
  std::vector<std::string> homes = ConfigurationHomes(env.ProgramPath(), environment);
  homes.pop_back();
  for (const std::string& home : homes) {
    const std::string earlier = DeriveProgramPaths(home, "").config_file;
    if (env.Stat(earlier)) {
      report += "ただし " + earlier + " が先に読まれるので、この設定はそれがある間は使われません。\n";
      break;
    }
  }
  report += "次に実行するコマンド (ネットを開いてログを読みます):\n  tavi " + netid + "\n";
  env.WriteOutput(platform::PrintableText(report, "\n"));
}

}  // namespace tavi
