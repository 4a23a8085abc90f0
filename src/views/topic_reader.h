// The topic reader: shows the current topic in the Pager and acts on the
// command it returns, moving through the topics, opening the topic list,
// saving, quoting and decoding the topic. Returns when the user moves to
// another topic (the current topic is set) or leaves.
#ifndef TAVI_VIEWS_TOPIC_READER_H_
#define TAVI_VIEWS_TOPIC_READER_H_

#include <cstdint>

#include "base/file_services.h"
#include "config/command.h"
#include "logindex/log_index.h"
#include "views/view_parts.h"

namespace tavi {

// The largest of the host's topic numbers in the table (0 with none).
uint16_t HighestTopicNumber(const logindex::LogIndex& index);

// Fills the pager's lines with the current topic: "トピック %d of %d" (its
// number and the highest number) in place of its first line, the first 5
// lines as the fixed region once there are that many, the text up to the
// host's "NEWS>" or the next section of the capture, and "**  out of
// buffer  **" as the last line of a topic longer than the buffer. The third
// line gives the reading state's author.
void LoadTopic(ViewParts& parts);
// The same from `log`, opened in binary mode at the topic's offset.
void LoadTopic(ViewParts& parts, File log);

Command TopicReader(ViewParts& parts);

}  // namespace tavi

#endif  // TAVI_VIEWS_TOPIC_READER_H_
