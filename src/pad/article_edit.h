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

// Edits `edit_file`; true when the user saved it and it is Shift-JIS again.
// False when not saved, or when the user gave up over a character that has
// no Shift-JIS form.
bool EditArticleText(WriterParts& parts);

}  // namespace tavi

#endif  // TAVI_PAD_ARTICLE_EDIT_H_
