// Shift-JIS text handed to the user's editor in the terminal's character set
// and put back: the edit file, the pad and a Shift-JIS configuration. The
// editor sees the locale's characters with Linux line ends; a character the
// user typed that has no Shift-JIS form is never dropped or replaced unseen:
// its line is shown and the editor offered again.
#ifndef TAVI_PAD_LOCALE_EDIT_H_
#define TAVI_PAD_LOCALE_EDIT_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/settings.h"
#include "platform/env.h"
#include "screen/screen_state.h"

namespace tavi {

// LF line ends as CR LF, and CR LF as LF (a CR alone stays).
std::string WithCrlf(std::string_view text);
std::string WithoutCr(std::string_view text);

struct Unconvertible {
  int line = 0;      // 1-based
  std::string text;  // that line in Shift-JIS, '?' where a character has no form
};

// The editor's text (LF line ends, the locale's characters) in Shift-JIS
// with LF line ends, or the first line holding a character that has none.
struct FromEditor {
  std::string sjis;
  std::optional<Unconvertible> bad;
};
FromEditor TextFromEditor(platform::Env& env, std::string_view text);

// Shows the line; true when the user goes back to the editor.
bool EditAgain(Screen& screen, const Unconvertible& bad);

// Where the editor's copy of `path` is made: `tmpdir`, "edit-" and its name.
std::string EditCopyPath(const Settings& settings, std::string_view path);

// Edits the Shift-JIS file at `path` (CR LF lines) through a copy in the
// editor's form at `copy_path`, which `run_editor` is run on. The whole file
// is handed over: a 1Ah byte inside it is an ordinary byte, and one that is
// its last byte is kept as its end mark. The file is replaced whole, in
// Shift-JIS with its line ends (CR LF, or LF where it had LF alone), only
// when the text came back changed; the copy is removed. True when the file
// was changed. Under a Shift-JIS locale the editor gets the file itself, as
// it always has.
// When `run_editor` gives false (the editor was stopped by a signal) or the
// user gives up over a character Shift-JIS cannot write, the file stays as
// it was and the copy's text is kept as a dated file of `tmpdir`, whose
// place the message line tells.
bool EditShiftJisFile(Screen& screen, std::string_view path, std::string_view copy_path,
                      const std::function<bool(const std::string& file)>& run_editor);

}  // namespace tavi

#endif  // TAVI_PAD_LOCALE_EDIT_H_
