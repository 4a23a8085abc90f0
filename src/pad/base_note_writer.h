// The base-note writer: a new note on a board, "*W" in the pad.
#ifndef TAVI_PAD_BASE_NOTE_WRITER_H_
#define TAVI_PAD_BASE_NOTE_WRITER_H_

#include <string_view>

#include "pad/writer_parts.h"

namespace tavi {

// Asks for the note's title ("ベースノートタイトル"), then the text in the
// editor (empty but for the signature), confirms and writes the record; an
// empty title, ESC, an editor that saved nothing or "no" write nothing. The
// temporary files are gone afterwards. The caller redraws.
void BaseNoteWriter(WriterParts& parts, std::string_view board);

}  // namespace tavi

#endif  // TAVI_PAD_BASE_NOTE_WRITER_H_
