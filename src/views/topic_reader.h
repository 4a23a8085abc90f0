// The topic reader: shows the current topic in the Pager and acts on the
// command it returns, moving through the topics, opening the topic list,
// saving, quoting and decoding the topic. Returns when the user moves to
// another topic (the current topic is set) or leaves.
#ifndef TAVI_VIEWS_TOPIC_READER_H_
#define TAVI_VIEWS_TOPIC_READER_H_

#include "config/command.h"
#include "record/topic_loader.h"
#include "views/view_parts.h"

namespace tavi {

Command TopicReader(ViewParts& parts);

}  // namespace tavi

#endif  // TAVI_VIEWS_TOPIC_READER_H_
