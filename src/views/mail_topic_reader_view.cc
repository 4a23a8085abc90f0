#include "views/mail_topic_reader_view.h"

#include <algorithm>

#include "pager/pager.h"
#include "screen/keyboard.h"
#include "screen/popups.h"
#include "views/jump_prompt.h"

namespace tavi {

void ShowNotSupported(Screen& screen) {
  MessageLine(screen, kNotSupported);
  WaitKey(screen);
}

Command MailTopicReader(ViewParts& parts, const MailTopicReaderKind& kind) {
  Screen& screen = parts.screen;
  const Settings& settings = screen.settings;
  ReadingState& reading = parts.reading;
  long& current = kind.current;
  const long count = static_cast<long>(kind.count);
  auto is_new = [&](long record) { return kind.is_new(static_cast<size_t>(record)); };
  kind.load();
  for (;;) {
    reading.furthest_article = std::max(reading.furthest_article, current);
    parts.pager.text_attribute = kResponseTextAttribute;
    Command command = Pager(screen, parts.pager, parts.common_command);
    switch (command) {
      case Command::forward:
      case Command::enter:
      case Command::plus:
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
      case Command::L:
      case Command::new_f:
        // On to the next new one; past the last when none is.
        do ++current;
        while (current < count && !is_new(current));
        return command;
      case Command::new_b:
        do --current;
        while (current >= 0 && !is_new(current));
        return command;
      case Command::escape:
      case Command::top:
        return command;
      case Command::jmp:
        if (std::optional<long> number = AskJumpNumber(screen)) {
          kind.jump(*number);
          return command;
        }
        continue;
      case Command::index:
        return kind.list() == Command::top ? Command::top : Command::forward;
      case Command::quote:
        kind.copy(settings.quotname, {settings.header, LetterCopyKind::kQuotation}, "at");
        continue;
      case Command::save:
        kind.copy(settings.memoname, {"", LetterCopyKind::kPlain}, "at");
        MessageLine(screen, "パーソナルファイルに保存しました");
        WaitKey(screen);
        continue;
      case Command::write:
        kind.write();
        continue;
      case Command::send:
      case Command::bmail:
      case Command::profile:
        // A mail or a file mail to the sender or author, and the request of
        // their profile, come with the writers.
        ShowNotSupported(screen);
        continue;
      default:
        continue;
    }
  }
}

}  // namespace tavi
