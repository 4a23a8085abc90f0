#include "pad/article_edit.h"

#include <algorithm>
#include <cstdio>

#include "pad/article_files.h"
#include "pad/edit_step.h"
#include "screen/display_width.h"
#include "screen/keyboard.h"
#include "screen/popups.h"

namespace tavi {
namespace {

std::string WithCrlf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Rewrites the file with new bytes, unless they are the same, without
// touching whether it counts as saved.
void Rewrite(platform::Env& env, std::string_view path, std::string_view bytes) {
  if (ReadWholeFile(env, path, "rb") == bytes) return;
  bool cleared = !env.HasArchive(path);
  ReplaceFileBytes(env, path, bytes, path);
  if (cleared) env.ClearArchive(path);
}

void ToEditorForm(platform::Env& env, std::string_view path) {
  Rewrite(env, path, env.TextToLocale(ReadWholeFile(env, path, "rt")));
}

struct Unconvertible {
  int line = 0;          // 1-based
  std::string text;      // that line in Shift-JIS, '?' where a character has no form
};

// Puts the file back into Shift-JIS; when a character has no Shift-JIS
// form, the file stays as the editor left it and the first such line is
// returned.
std::optional<Unconvertible> ToShiftJisForm(platform::Env& env, std::string_view path) {
  if (!env.Stat(path)) return std::nullopt;
  std::string text = ReadWholeFile(env, path, "rt");
  platform::ConvertedText converted = env.TextFromLocale(text);
  if (converted.unconvertible) {
    size_t at = *converted.unconvertible;
    auto line = static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
    // Line ends convert one for one, so the line is the same in both.
    size_t start = 0;
    for (int i = 0; i < line; ++i) start = converted.sjis.find('\n', start) + 1;
    size_t end = converted.sjis.find('\n', start);
    return Unconvertible{line + 1, converted.sjis.substr(start, end - start)};
  }
  Rewrite(env, path, WithCrlf(converted.sjis));
  return std::nullopt;
}

// Shows the line; true when the user goes back to the editor.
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

}  // namespace

EditResult EditArticleText(WriterParts& parts) {
  platform::Env& env = parts.screen.env;
  const std::string path = parts.screen.settings.edit_file;
  bool in_editor_form = false;
  for (;;) {
    if (!in_editor_form && env.Stat(path)) ToEditorForm(env, path);
    EditOutcome edit = Edit(parts.commands, parts.fep, path);
    // Whatever an editor that was stopped left is the user's: kept as it is.
    if (edit.ended_by_signal) return EditResult::kEditorStopped;
    std::optional<Unconvertible> bad = ToShiftJisForm(env, path);
    if (!bad) return edit.saved ? EditResult::kSaved : EditResult::kNotSaved;
    if (!EditAgain(parts.screen, *bad)) return EditResult::kGivenUp;
    in_editor_form = true;
  }
}

}  // namespace tavi
