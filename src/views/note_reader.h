// The note reader: shows the current article in the Pager and acts on the
// command it returns, moving through the articles, opening the lists,
// saving, quoting and decoding, and writing the close, delete and read-all
// requests. Returns when the user moves to another article (the current
// article is set) or leaves.
#ifndef TAVI_VIEWS_NOTE_READER_H_
#define TAVI_VIEWS_NOTE_READER_H_

#include "config/command.h"
#include "views/view_parts.h"

namespace tavi {

Command NoteReader(ViewParts& parts);

}  // namespace tavi

#endif  // TAVI_VIEWS_NOTE_READER_H_
