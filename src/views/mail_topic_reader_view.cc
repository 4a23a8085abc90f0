/*
 * Runs the reading of one mail or topic: the record is loaded, then a loop acts on each command
 * the Pager returns. Moves change the current position and return the command, leaving it to the
 * caller to load the next record. Other commands, such as save or quote, act in place and go back
 * to the Pager. What differs between mails and topics comes in through the RecordViews argument.
 */
#include "views/mail_topic_reader_view.h"

#include <algorithm>

#include "pad/compose_text.h"
#include "pad/file_mail_writer.h"
#include "pad/mail_writer.h"
#include "pad/profile_request.h"
#include "pager/pager.h"
#include "screen/keyboard.h"
#include "screen/popups.h"
#include "views/article_decode.h"
#include "views/jump_prompt.h"
#include "views/mail_topic_copy.h"

namespace tavi {

void ReplyByMail(ViewParts& parts, const RecordViews& kind) {
  Screen& screen = parts.screen;
  const Settings& settings = screen.settings;
  // The writer's prompts reuse what the author's id may be read from.
  const std::string id = parts.reading.author.id;
  BeginText(parts.writers, [&] {
    CopyIntoFile(screen, settings.edit_file, CopyKind::kReply, "wtx",
                 [&] { return kind.text({settings.header, CopyKind::kReply}); });
  });
  MailWriter(parts.writers, id);
  kind.load();  // the writer showed its text in the pager
}

Command MailTopicReader(ViewParts& parts, const RecordViews& kind) {
  Screen& screen = parts.screen;
  const Settings& settings = screen.settings;
  ReadingState& reading = parts.reading;
  long& current = kind.current;
  const long count = static_cast<long>(kind.count);
  auto is_new = [&](long record) { return kind.is_new(static_cast<size_t>(record)); };
  // Appends the current record to a file.
  auto Copy = [&](const std::string& path, const ArticleCopy& copy) {
    CopyIntoFile(screen, path, copy.kind, "at", [&] { return kind.text(copy); });
  };
  kind.load();
  // Going round again does not load the record, so a command that puts other text in the pager has
  // to load it back, as ReplyByMail does.
  for (;;) {
    reading.furthest_article = std::max(reading.furthest_article, current);
    parts.pager.text_attribute = kResponseTextAttribute;
    Command command = Pager(screen, parts.pager, parts.common_command);
    switch (command) {
      case Command::forward:
      case Command::enter:
      case Command::plus:
        // Not clamped: from the last of 3 records the position becomes 3, which the caller must
        // handle.
        ++current;
        return command;
      case Command::backward:
      case Command::minus:
        --current;
        return command;
      case Command::basenote:
        current = 0;
        return command;
      case Command::finalres:
        current = count - 1;
        return command;
      case Command::continue_:
        current = reading.furthest_article;
        return command;
      // The step comes before the test, so the record on the screen is never picked, even if it is
      // new.
      case Command::L:
      case Command::new_f:
        // On to the next new one; past the last when none is.
        do ++current;
        while (current < count && !is_new(current));
        return command;
      case Command::new_b:
        // Stops at -1 when no earlier record is new; the bound is tested first because is_new
        // casts to size_t, which would turn -1 into a huge index.
        do --current;
        while (current >= 0 && !is_new(current));
        return command;
      case Command::escape:
      case Command::top:
        return command;
      case Command::jmp:
        if (std::optional<long> number = AskJumpNumber(screen)) {
          // The command is returned even when no record has this number; the position then stays
          // and the same record is shown again.
          kind.reader_jump(*number);
          return command;
        }
        continue;
      case Command::index:
        // The list has already set the position, so leaving it by anything but top, even escape,
        // counts as a move.
        return kind.list(parts) == Command::top ? Command::top : Command::forward;
      case Command::quote:
        Copy(settings.quotname, {settings.header, CopyKind::kQuotation});
        continue;
      case Command::save:
        Copy(settings.memoname, {"", CopyKind::kPlain});
        MessageLine(screen, "パーソナルファイルに保存しました");
        WaitKey(screen);
        continue;
      case Command::decode:
        DecodeText(parts, kind.text);
        continue;
      case Command::profile:
        ProfileRequest(screen, parts.pad, reading.author.id);
        continue;
      case Command::write:
        kind.reader_write(kind);
        continue;
      case Command::send:
        ReplyByMail(parts, kind);
        continue;
      case Command::bmail:
        FileMailWriter(parts.writers, reading.author.id);
        continue;
      default:
        continue;
    }
  }
}

}  // namespace tavi
