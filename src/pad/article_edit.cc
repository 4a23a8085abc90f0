#include "pad/article_edit.h"

#include <algorithm>
#include <cstdio>

#include "pad/article_files.h"
#include "pad/locale_edit.h"
#include "process/edit_step.h"
#include "screen/display_width.h"
#include "screen/keyboard.h"
#include "screen/popups.h"

namespace tavi {
namespace {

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

// Puts the file back into Shift-JIS; when a character has no Shift-JIS
// form, the file stays as the editor left it and the first such line is
// returned.
std::optional<Unconvertible> ToShiftJisForm(platform::Env& env, std::string_view path) {
  if (!env.Stat(path)) return std::nullopt;
  FromEditor back = TextFromEditor(env, ReadWholeFile(env, path, "rt"));
  if (back.bad) return back.bad;
  Rewrite(env, path, WithCrlf(back.sjis));
  return std::nullopt;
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
