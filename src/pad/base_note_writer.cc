/*
 * Turns a title and an edited text into one pad record, running prompt, edit file, editor and
 * confirmation in that order.
 */
#include "pad/base_note_writer.h"

#include <string>

#include "pad/article_files.h"
#include "pad/compose_text.h"
#include "pad/pad_records.h"
#include "pad/text_prompt.h"

namespace tavi {

void BaseNoteWriter(WriterParts& parts, std::string_view board_in) {
  const std::string board(board_in);
  std::optional<std::string> title =
      JapanesePrompt(parts.screen, parts.fep, "ベースノートタイトル", 40);
  if (!title) return;
  // Begun only after a title is given, so the early return above has no files to remove.
  BeginText(parts);
  const Settings& settings = parts.screen.settings;
  if (ComposeText(parts, "ベースノート書き込み", board + "  " + *title)) {
    PadWriterWithBody(parts.pad, BaseNoteHeader(board), *title, settings.edit_file);
  }
  RemoveArticleFiles(parts.screen.env, settings);
}

}  // namespace tavi
