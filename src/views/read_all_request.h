// The read-all request: asks for the file the macro system saves a whole
// note into at the next connection and writes the "*RD" record for it.
// Offered by the note list for the note under the cursor and by the note
// reader for the note being read.
#ifndef TAVI_VIEWS_READ_ALL_REQUEST_H_
#define TAVI_VIEWS_READ_ALL_REQUEST_H_

#include <string_view>

#include "pad/pad_writer.h"
#include "screen/screen_state.h"

namespace tavi {

inline constexpr std::string_view kReadAllPrompt = "一気読み 保存するファイル名";

// ESC writes nothing; Enter (or the up and down keys, which end the box as
// well) writes the note number and the typed name, which may be empty.
void RequestReadAll(Screen& screen, Pad& pad, std::string_view board, unsigned note);

}  // namespace tavi

#endif  // TAVI_VIEWS_READ_ALL_REQUEST_H_
