// The requests about a note that the reader and the note list write to the
// pad: close a note, delete a response, and read a whole note at the next
// connection. Each refuses with a message where the host would.
#ifndef TAVI_VIEWS_NOTE_REQUESTS_H_
#define TAVI_VIEWS_NOTE_REQUESTS_H_

#include <cstdint>

#include "views/view_parts.h"

namespace tavi {

// The close request for the note of the current article, on KTXmmm and
// cctmmm only: the user's own base note, not yet closed.
void CloseRequest(ViewParts& parts);

// The delete request for the current article, on KTXzmm only: the user's
// own response in a note that is not closed.
void DeleteRequest(ViewParts& parts);

// Asks for the name of the file the macro system saves the whole note into
// (it may stay empty) and writes the read-all request; ESC writes nothing.
void ReadAllRequest(ViewParts& parts, uint8_t board, uint16_t note);

}  // namespace tavi

#endif  // TAVI_VIEWS_NOTE_REQUESTS_H_
