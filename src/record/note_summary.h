// The summary of a note for the lists and the reader: its response count and
// its status, from the last captured article of the note.
#ifndef TAVI_RECORD_NOTE_SUMMARY_H_
#define TAVI_RECORD_NOTE_SUMMARY_H_

#include <cstddef>

#include "logindex/log_index.h"
#include "record/reading_state.h"

namespace tavi {

// The summary of the note that holds `article` (walking on from it while the
// board and the note stay the same); an article past the end gives {}.
NoteSummary SummarizeNote(const logindex::LogIndex& index, size_t article);

}  // namespace tavi

#endif  // TAVI_RECORD_NOTE_SUMMARY_H_
