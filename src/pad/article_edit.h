// The writers' edit of the edit file. The text is Shift-JIS inside the
// program and in the pad, but the user's editor works in the terminal's
// character set: the file is handed to it in that set, with the line ends of
// a Linux text file, and put back into Shift-JIS (CR LF) afterwards. A
// character the user typed that has no Shift-JIS form is never dropped or
// replaced unseen: its line is shown and the editor offered again.
#ifndef TAVI_PAD_ARTICLE_EDIT_H_
#define TAVI_PAD_ARTICLE_EDIT_H_

#include "pad/writer_parts.h"

namespace tavi {

enum class EditResult {
  kSaved,          // saved, and Shift-JIS again
  kNotSaved,       // the editor wrote nothing
  kGivenUp,        // the user gave up over a character with no Shift-JIS form
  kEditorStopped,  // the editor was ended by a signal
};

// Edits `edit_file`. Given up or stopped, the file stays in the editor's
// form; else it is Shift-JIS again.
EditResult EditArticleText(WriterParts& parts);

}  // namespace tavi

#endif  // TAVI_PAD_ARTICLE_EDIT_H_
