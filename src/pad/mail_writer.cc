/*
 * Takes a mail from the title prompt through composing to a record in the pad. Without a title the
 * editor step is skipped, and without a finished text nothing is written; both cases still reach
 * the cleanup.
 */
#include "pad/mail_writer.h"

#include <string>

#include "pad/article_files.h"
#include "pad/compose_text.h"
#include "pad/pad_records.h"
#include "pad/text_prompt.h"
#include "screen/keyboard.h"
#include "screen/popups.h"

namespace tavi {

void MailWriter(WriterParts& parts, std::string_view id_in) {
  Screen& screen = parts.screen;
  const Settings& settings = screen.settings;
  // The id may live in a buffer the prompt reuses.
  const std::string id(id_in);
  std::optional<std::string> title = JapanesePrompt(screen, parts.fep, "メールタイトル", 40);
  if (title && ComposeText(parts, "メール送信", "Dear " + id + "  " + *title)) {
    PadWriterWithBody(parts.pad, MailHeader(id), *title, settings.edit_file);
    if (id == settings.userid) {
      MessageLine(screen, "自分宛にメールを出すんですか？へんな人ですね");
      WaitKey(screen);
    }
  }
  // Must stay last, since the record's body is taken from `edit_file`.
  RemoveArticleFiles(screen.env, settings);
}

}  // namespace tavi
