/*
 * Writes a new topic: the title is asked first, then the text is composed, and a confirmed text
 * goes to the pad under the header the dialect calls for.
 */
#include "pad/topic_writer.h"

#include <string>

#include "pad/article_files.h"
#include "pad/compose_text.h"
#include "pad/pad_records.h"
#include "pad/text_prompt.h"

namespace tavi {

bool TopicsWritable(const Dialect& dialect) {
  return dialect.topic_record != TopicRecord::kNone;
}

void TopicWriter(WriterParts& parts) {
  const Settings& settings = parts.screen.settings;
  if (!TopicsWritable(*settings.dialect)) return;
  std::optional<std::string> title =
      JapanesePrompt(parts.screen, parts.fep, "トピックタイトル", 40);
  if (!title) return;
  BeginText(parts);
  if (ComposeText(parts, "トピック書き込み", *title)) {
    // kNone was turned away above, so whatever is not kN takes the cct header.
    std::string_view header =
        settings.dialect->topic_record == TopicRecord::kN ? kTopicHeader : kTopicHeaderCct;
    PadWriterWithBody(parts.pad, header, *title, settings.edit_file);
  }
  // Also clears up after a text that was not confirmed.
  RemoveArticleFiles(parts.screen.env, settings);
}

}  // namespace tavi
