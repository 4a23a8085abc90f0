// The topic writer: a new topic, "*N" in the pad on KTXmmm and "*TP" on
// cctmmm; the other hosts take no topics.
#ifndef TAVI_PAD_TOPIC_WRITER_H_
#define TAVI_PAD_TOPIC_WRITER_H_

#include "config/settings.h"
#include "pad/writer_parts.h"

namespace tavi {

bool TopicsWritable(const Dialect& dialect);

// Asks for the topic's title ("トピックタイトル"), then the text in the
// editor (empty but for the signature), confirms and writes the record.
// Elsewhere than on KTXmmm and cctmmm it does nothing. The caller redraws.
void TopicWriter(WriterParts& parts);

}  // namespace tavi

#endif  // TAVI_PAD_TOPIC_WRITER_H_
