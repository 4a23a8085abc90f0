#include "pad/locale_edit.h"

#include <algorithm>
#include <cstdio>

#include "pad/article_files.h"
#include "pad/kept_text.h"
#include "process/edit_step.h"
#include "screen/display_width.h"
#include "screen/keyboard.h"
#include "screen/popups.h"

namespace tavi {

std::string WithoutCr(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

std::string WithCrlf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

FromEditor TextFromEditor(platform::Env& env, std::string_view text) {
  platform::ConvertedText converted = env.TextFromLocale(text);
  FromEditor result{std::move(converted.sjis), std::nullopt};
  if (converted.unconvertible) {
    size_t at = *converted.unconvertible;
    auto line = static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
    // Line ends convert one for one, so the line is the same in both.
    size_t start = 0;
    for (int i = 0; i < line; ++i) start = result.sjis.find('\n', start) + 1;
    size_t end = result.sjis.find('\n', start);
    result.bad = Unconvertible{line + 1, result.sjis.substr(start, end - start)};
  }
  return result;
}

bool EditAgain(Screen& screen, const Unconvertible& bad) {
  char first[64];
  std::snprintf(first, sizeof first, "%d 行目にシフトJISで書けない文字があります", bad.line);
  std::string line = bad.text;
  CutToWidth(line, 0, 70);
  for (;;) {
    SetPopupLines(screen, {first, line, "編集しなおしますか？  [ret] [esc]"});
    MessageBox(screen, 0, 3);
    switch (ReadAnswer(screen)) {
      case Answer::yes:
      case Answer::hesitate: return true;
      case Answer::no: return false;
      default: break;
    }
  }
}

std::string EditCopyPath(const Settings& settings, std::string_view path) {
  // "/" is never the second byte of a Shift-JIS character.
  size_t slash = path.rfind('/');
  return settings.tmpdir + "edit-" +
         std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

namespace {

// The editor's copy, which the user may have typed into, kept as a dated
// file of `tmpdir` (told on the message line) before it goes.
void KeepEditorCopy(Screen& screen, const std::string& copy) {
  KeepFileText(screen, copy);
  screen.env.Remove(copy);
}

}  // namespace

bool EditShiftJisFile(Screen& screen, std::string_view path_in, std::string_view copy_in,
                      const std::function<bool(const std::string& file)>& run_editor) {
  platform::Env& env = screen.env;
  const std::string path(path_in), copy(copy_in);
  // "あ" in Shift-JIS: a locale that keeps it as it is converts nothing.
  if (env.TextToLocale("\x82\xA0") == "\x82\xA0") {
    // The file itself, saved or not as the editor leaves it.
    bool had_archive = env.HasArchive(path);
    env.ClearArchive(path);
    run_editor(path);
    bool changed = WrittenSinceCleared(env, path);
    if (!changed && had_archive) env.SetArchive(path);
    return changed;
  }
  // A file not there yet is an empty one, created only when text is written.
  // Read whole in binary: a 1Ah byte inside is text like any other, and only
  // one that is the last byte is kept aside as the end mark it was.
  const bool exists = env.Stat(path).has_value();
  const std::string original = exists ? ReadWholeFile(env, path, "rb") : std::string();
  const bool end_mark = !original.empty() && original.back() == '\x1a';
  const std::string text(std::string_view(original).substr(0, original.size() - (end_mark ? 1 : 0)));
  const std::string editor_form = env.TextToLocale(WithoutCr(text));
  ReplaceFileBytes(env, copy, editor_form, "");
  bool changed = false;
  for (;;) {
    if (!run_editor(copy)) {
      KeepEditorCopy(screen, copy);
      return false;
    }
    if (!env.Stat(copy)) break;  // the editor took it away: nothing to put back
    std::string edited = WithoutCr(ReadWholeFile(env, copy, "rb"));
    if (edited == editor_form) break;  // unchanged: the file is not rewritten
    FromEditor back = TextFromEditor(env, edited);
    if (back.bad) {
      if (EditAgain(screen, *back.bad)) continue;
      KeepEditorCopy(screen, copy);  // given up: what was typed is kept
      return false;
    }
    // The file's own line ends: CR LF (the pad's), unless it had LF alone.
    bool crlf = text.find("\r\n") != std::string::npos || text.find('\n') == std::string::npos;
    std::string bytes = crlf ? WithCrlf(back.sjis) : back.sjis;
    if (end_mark) bytes += '\x1a';
    if (bytes != original) {
      // Through a link (a configuration kept with the user's other files):
      // the file it names is replaced and the link stays.
      ReplaceFileBytes(env, env.ResolvedPath(path), bytes, copy);
      changed = true;
    }
    break;
  }
  env.Remove(copy);
  return changed;
}

}  // namespace tavi
