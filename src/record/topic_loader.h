// Loading a topic into the pager's buffer, as the topic reader shows it.
#ifndef TAVI_RECORD_TOPIC_LOADER_H_
#define TAVI_RECORD_TOPIC_LOADER_H_

#include <cstdint>

#include "base/file_services.h"
#include "logindex/log_index.h"
#include "record/record_parts.h"

namespace tavi {

// The largest of the host's topic numbers in the table (0 with none).
uint16_t HighestTopicNumber(const logindex::LogIndex& index);

// Fills the pager's lines with the current topic: "トピック %d of %d" (its
// number and the highest number) in place of its first line, the first 5
// lines as the fixed region once there are that many, the text up to the
// host's "NEWS>" or the next section of the capture, and "**  out of
// buffer  **" as the last line of a topic longer than the buffer. The third
// line gives the reading state's author.
void LoadTopic(const RecordParts& parts);
// The same from `log`, opened in binary mode at the topic's offset.
void LoadTopic(const RecordParts& parts, File log);

}  // namespace tavi

#endif  // TAVI_RECORD_TOPIC_LOADER_H_
