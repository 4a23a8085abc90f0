// The requests about the article being read that the reader writes to the
// pad: close its note, delete it. Each refuses with a message where the
// host would.
#ifndef TAVI_VIEWS_NOTE_REQUESTS_H_
#define TAVI_VIEWS_NOTE_REQUESTS_H_

#include "views/view_parts.h"

namespace tavi {

// The close request for the note of the current article, on KTXmmm and
// cctmmm only: the user's own base note, not yet closed.
void CloseRequest(ViewParts& parts);

// The delete request for the current article, on KTXzmm only: the user's
// own response in a note that is not closed.
void DeleteRequest(ViewParts& parts);

}  // namespace tavi

#endif  // TAVI_VIEWS_NOTE_REQUESTS_H_
