/*
 * Saves composed text under a dated name in `tmpdir` and shows the user where it went.
 * KeepFileText and KeepEditFile skip a source without content, then pass its bytes to KeepText and
 * the returned path to ShowKeptPlace, which waits for a key. The source file is left in place, so
 * removing it is up to the caller.
 */
#include "pad/kept_text.h"

#include <cstdio>

#include "base/exit_program.h"
#include "base/file_services.h"
#include "pad/article_files.h"
#include "screen/keyboard.h"
#include "screen/popups.h"

namespace tavi {
namespace {

// Names tried within one second before `tmpdir` counts as one that cannot
// be written.
constexpr int kNameAttempts = 100;
// The widest text the message box shows on one line.
constexpr size_t kMessageColumns = 76;

void ShowKeptPlace(Screen& screen, const std::string& path) {
  std::string line = "本文は " + path + " に残しました";
  if (line.size() <= kMessageColumns) {
    MessageLine(screen, line);
  } else {
    // Split after the last slash: "/tmp/a/x.txt" gives "/tmp/a/" and "x.txt"; without a slash the
    // directory line is empty.
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = path.substr(dir.size());
    SetPopupLines(screen, {"本文は次のファイルに残しました", dir, name});
    MessageBox(screen, 0, 3);
  }
  WaitKey(screen);
}

}  // namespace

std::string KeptTextName(const platform::DateTime& now, int attempt) {
  char name[64];
  std::snprintf(name, sizeof name, "tavi-%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day,
                now.hour, now.minute, now.second);
  std::string out = name;
  // Attempt 0 has no suffix and attempt 1 gives "-2", so numbering starts at the second name.
  if (attempt > 0) out += "-" + std::to_string(attempt + 1);
  return out + ".txt";
}

std::string KeepText(platform::Env& env, const Settings& settings, std::string_view bytes) {
  // Read once, so that all tries share one timestamp and differ only in the suffix.
  const platform::DateTime now = env.LocalNow();
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string path = settings.tmpdir + KeptTextName(now, attempt);
    std::unique_ptr<platform::RawFile> file = env.Open(path, platform::OpenMode::kCreateNew);
    // Taken, by a file or a link: the next name.
    if (!file) continue;
    // A short write or a failed sync both count as failure; the partial file is then removed and
    // no further name is tried.
    bool written = file->Write(bytes.data(), bytes.size()) == bytes.size() && file->Sync();
    file.reset();
    if (written) return path;
    env.Remove(path);
    ExitProgram(WithKeptText(WriteFailed(path), settings.edit_file));
  }
  // Reached when every name failed to open, as with a missing directory; the message gives the
  // first name.
  ExitProgram(WithKeptText(settings.tmpdir + KeptTextName(now, 0) + " がオープンできません",
                           settings.edit_file));
}

namespace {

bool HoldsText(platform::Env& env, std::string_view path) {
  auto info = env.Stat(path);
  return info && !info->is_directory && info->size != 0;
}

}  // namespace

void KeepFileText(Screen& screen, std::string_view path) {
  if (!HoldsText(screen.env, path)) return;
  ShowKeptPlace(screen, KeepText(screen.env, screen.settings, ReadWholeFile(screen.env, path, "rb")));
}

void KeepEditFile(Screen& screen, bool in_editor_form) {
  platform::Env& env = screen.env;
  const Settings& settings = screen.settings;
  if (in_editor_form) return KeepFileText(screen, settings.edit_file);
  if (!HoldsText(env, settings.edit_file)) return;
  // Here the text is Shift-JIS, so it is converted to the locale's characters before it is kept.
  std::string text = env.TextToLocale(ReadWholeFile(env, settings.edit_file, "rt"));
  ShowKeptPlace(screen, KeepText(env, settings, text));
}

}  // namespace tavi
