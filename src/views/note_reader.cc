/*
 * Shows one article in the pager and carries out the commands given there until one of them leaves
 * it. Run loads the article and then alternates between Pager and Act. Act either handles a
 * command in place and returns nothing, which brings the pager up again, or returns the command
 * that ends the call. Moves, jumps and lists reach the caller through the shared reading state,
 * whose current article the next call starts from.
 */
#include "views/note_reader.h"

#include <algorithm>
#include <string>

#include "logindex/log_text.h"
#include "pad/file_mail_writer.h"
#include "pad/profile_request.h"
#include "pager/pager.h"
#include "record/article_loader.h"
#include "record/note_summary.h"
#include "screen/keyboard.h"
#include "screen/popups.h"
#include "screen/screen.h"
#include "views/article_copy.h"
#include "views/article_decode.h"
#include "views/article_moves.h"
#include "views/article_writing.h"
#include "views/jump_default.h"
#include "views/note_list.h"
#include "views/note_requests.h"
#include "views/read_all_request.h"

namespace tavi {
namespace {

constexpr int kJumpWidth = 5;
constexpr int kFileNameWidth = 64;

class Reader {
 public:
  explicit Reader(ViewParts& parts)
      : parts_(parts),
        screen_(parts.screen),
        settings_(parts.screen.settings),
        index_(parts.index),
        reading_(parts.reading),
        article_(static_cast<size_t>(parts.reading.current_article)) {}

  Command Run() {
    // CloseRequest and DeleteRequest test the status found here, so the summary must belong to the
    // article on screen.
    reading_.note = SummarizeNote(index_, article_);
    LoadArticle(RecordPartsOf(parts_), article_);
    for (;;) {
      // Raised before the pager runs so that continue_ can come back here: once article 4 has been
      // read, continue_ from article 1 goes to 4.
      reading_.furthest_article = std::max(reading_.furthest_article, reading_.current_article);
      parts_.pager.text_attribute =
          record().response() == 0 ? settings_.basenotecolor : kResponseTextAttribute;
      Command command = Pager(screen_, parts_.pager, parts_.common_command);
      if (std::optional<Command> result = Act(command)) return *result;
    }
  }

 private:
  const logindex::ArticleRecord& record() const { return index_.article(article_); }
  const std::string& BoardName() const { return index_.boards()[record().board()]; }

  // The command's result to return, or nothing to stay in the pager.
  std::optional<Command> Act(Command command) {
    switch (command) {
      case Command::backward:
      case Command::enter:
      case Command::forward:
      case Command::basenote:
      case Command::finalres:
      case Command::plus:
      case Command::minus:
      case Command::new_f:
      case Command::new_b:
      case Command::L:
      case Command::continue_:
        // The result may lie past the table, such as 5 from the last of five articles; the next
        // NoteReader call then answers escape.
        reading_.current_article = MovedArticle(index_, reading_.current_article,
                                                reading_.furthest_article, command);
        return command;
      case Command::escape:
      case Command::top:
        return command;
      case Command::jmp:
        // An abandoned jump stays in the article; a number the note does not have still returns
        // jmp, with the current article unchanged.
        if (JumpWithinNote()) return command;
        return std::nullopt;
      case Command::index:
        return ListResult(NoteList(parts_, record().board()));
      case Command::subject:
        return ListResult(ResponseList(parts_, record().board(), record().note()));
      case Command::save:
        CopyArticle(parts_, article_, settings_.memoname, ArticleCopy{}, "at");
        Notice("パーソナルファイルに保存しました");
        return std::nullopt;
      case Command::saveall:
        SaveAll();
        return std::nullopt;
      case Command::quote:
        CopyArticle(parts_, article_, settings_.quotname,
                    ArticleCopy{settings_.header, CopyKind::kQuotation}, "at");
        return std::nullopt;
      case Command::send:
        MailToAuthor(parts_, article_);
        LoadArticle(RecordPartsOf(parts_), article_);  // the writer showed its text in the pager
        return std::nullopt;
      case Command::bmail:
        FileMailWriter(parts_.writers, reading_.author.id);
        return std::nullopt;
      case Command::write:
      case Command::restobase:
        // Only write passes true, which quotes the article in the response; restobase answers it
        // without the quotation.
        WriteResponse(parts_, article_, reading_.note, command == Command::write);
        LoadArticle(RecordPartsOf(parts_), article_);
        return std::nullopt;
      case Command::resdown:
        RequestReadAll(screen_, parts_.pad, BoardName(), record().note());
        return std::nullopt;
      case Command::close:
        CloseRequest(parts_);
        return std::nullopt;
      case Command::delete_:
        DeleteRequest(parts_);
        return std::nullopt;
      case Command::profile:
        ProfileRequest(screen_, parts_.pad, reading_.author.id);
        return std::nullopt;
      case Command::decode:
        DecodeArticle(parts_, article_);
        return std::nullopt;
      default:
        return std::nullopt;
    }
  }

  // After a list the reading loop shows the current article, which the
  // list may have moved.
  static Command ListResult(Command list) { return list == Command::top ? Command::top : Command::forward; }

  // The key waited for is used up here, so it dismisses the message without reaching the pager as
  // a command.
  void Notice(std::string_view message) {
    MessageLine(screen_, message);
    WaitKey(screen_);
  }

  // The jump to a response of this note; false when the user gave no number.
  bool JumpWithinNote() {
    std::string& jump = screen_.state.jump;
    const PagerBuffer& pager = parts_.pager;
    // A number is offered only on a response and only when jump is empty; a digit typed in the
    // pager is already in jump and is kept.
    if (jump.empty() && record().response() != 0) {
      int from = parts_.index.header_style != 0 ? pager.header_lines - 2 : pager.header_lines;
      std::string offered = JumpDefault(pager, from, pager.total_lines);
      if (!offered.empty()) jump = offered;
    }
    InputEnd end;
    // The up and down keys end the box as well, so it opens again on the same string until Enter
    // or ESC.
    do end = InputBox(screen_, "ジャンプ", jump, kJumpWidth);
    while (end != InputEnd::kEnter && end != InputEnd::kEscape);
    if (end == InputEnd::kEscape || jump.empty()) return false;
    int32_t number = logindex::Number(jump);
    // Response numbers are compared, not positions: in a note with responses 3 and 12, entering 12
    // finds its third article. The first match wins.
    for (size_t i = 0; i < index_.article_count(); ++i) {
      const logindex::ArticleRecord& a = index_.article(i);
      if (a.board() == record().board() && a.note() == record().note() &&
          static_cast<int32_t>(a.response()) == number) {
        reading_.current_article = static_cast<long>(i);
        break;
      }
    }
    return true;
  }

  // Every article from this one to the end of its note, appended to a file
  // the user names.
  void SaveAll() {
    const std::string& memo = settings_.memoname;
    // A memoname of 63 bytes is offered; one of 64 starts the box empty instead of being cut to
    // another name.
    std::string name = memo.size() < static_cast<size_t>(kFileNameWidth) ? memo : std::string();
    // Unlike in the jump box, the up and down keys cancel here.
    if (InputBox(screen_, "ファイル名", name, kFileNameWidth) != InputEnd::kEnter || name.empty()) return;
    ShowReading(screen_);
    // The copies are collected first and written at once, so the file is untouched if building one
    // of them ends the program.
    std::string text;
    long last = LastOfNote(index_, static_cast<long>(article_));
    for (long i = static_cast<long>(article_); i <= last; ++i) {
      text += ArticleCopyText(parts_, static_cast<size_t>(i), ArticleCopy{});
    }
    WriteCopyFile(screen_.env, name, "at", text);
    ClearReadingMark(screen_);
    Notice("保存しました");
  }

  ViewParts& parts_;
  Screen& screen_;
  const Settings& settings_;
  const logindex::LogIndex& index_;
  ReadingState& reading_;
  // Fixed at construction. Act returns a command whenever it moves reading_.current_article, so
  // this still names the article on screen while Run loops.
  size_t article_;
};

}  // namespace

Command NoteReader(ViewParts& parts) {
  long current = parts.reading.current_article;
  // The reading loops call the reader only on an article of the table.
  if (current < 0 || static_cast<size_t>(current) >= parts.index.article_count()) {
    // Also taken when the index is empty. It keeps Reader from casting a negative index to size_t
    // and from reading past the table.
    return Command::escape;
  }
  return Reader(parts).Run();
}

}  // namespace tavi
