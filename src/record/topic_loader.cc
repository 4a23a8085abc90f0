/*
 * Copies the current topic's lines from the log to the pager, with a label in place of the first
 * and the author taken from the third, until the file, the topic or the buffer ends; each way out
 * of the loop still reaches Finish.
 */
#include "record/topic_loader.h"

#include <algorithm>
#include <cstdio>

#include "record/author_line.h"
#include "record/mail_topic_log.h"
#include "record/pager_text.h"

namespace tavi {

uint16_t HighestTopicNumber(const logindex::LogIndex& index) {
  uint16_t highest = 0;
  for (size_t i = 0; i < index.topic_count(); ++i) {
    highest = std::max(highest, index.topic(i).number());
  }
  return highest;
}

void LoadTopic(const RecordParts& parts) {
  size_t topic = static_cast<size_t>(parts.reading.current_topic);
  LoadTopic(parts, OpenTopicLog(parts.env, parts.settings, parts.index, topic, "rb"));
}

void LoadTopic(const RecordParts& parts, File log) {
  const Settings& settings = parts.settings;
  size_t topic = static_cast<size_t>(parts.reading.current_topic);
  uint16_t highest = HighestTopicNumber(parts.index);
  PagerText text(parts, std::move(log),
                 [&settings](std::string_view line) { return EndsTopicText(line, settings); });
  for (int k = 0; text.Read(); ++k) {
    // The line at k = 0 is not tested as an end, since it belongs to the topic and the label
    // merely takes its place.
    if (k > 0 && text.Ends()) break;
    if (!text.Fits(k)) break;
    if (k == 0) {
      char first[64];
      std::snprintf(first, sizeof first, "トピック %d of %d", parts.index.topic(topic).number(),
                    highest);
      text.Store(k, first);
      continue;
    }
    if (k == 2) parts.reading.author = ParseAuthorLine(text.line());
    if (k == 3) text.SetHeaderLines(5);
    text.Store(k, text.line());
  }
  text.Finish();
}

}  // namespace tavi
