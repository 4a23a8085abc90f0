#include "views/note_list.h"

#include <algorithm>
#include <string>

#include "logindex/log_text.h"
#include "pad/base_note_writer.h"
#include "platform/terminal.h"
#include "screen/keyboard.h"
#include "screen/popups.h"
#include "views/article_writing.h"
#include "views/list_building.h"
#include "views/list_rows.h"
#include "views/list_screen.h"
#include "views/read_all_request.h"

namespace tavi {
namespace {

constexpr std::string_view kJumpPrompt = "ジャンプ";
constexpr int kJumpWidth = 5;

// The note list of a board (note < 0) or the response list of one of its
// notes: the two differ only in their rows and in a few commands.
class BoardList {
 public:
  BoardList(ViewParts& parts, int board, int note)
      : parts_(parts), index_(parts.index), board_(board), note_(note),
        view_(parts.screen, parts.list, Title(), notes() ? kNoteListHeader : kResponseListHeader,
              [this](size_t article) { return index_.IsNew(article); }) {}

  Command Run() {
    Enter();
    view_.Draw();
    for (;;) {
      view_.DrawCursor();
      Command command = ReadCommand(parts_.screen);
      bool shift = (ShiftState(parts_.screen) & platform::kShiftBit) != 0;
      switch (command) {
        case Command::backward:
        case Command::escape:
        case Command::top:
          return command;
        case Command::down: view_.Down(shift); continue;
        case Command::up: view_.Up(shift); continue;
        case Command::left: view_.Left(shift); continue;
        case Command::right: view_.Right(shift); continue;
        case Command::enter:
        case Command::forward:
          if (!view_.empty()) Current() = static_cast<long>(view_.CursorArticle());
          return command;
        case Command::L:
          if (!notes()) break;
          [[fallthrough]];
        case Command::new_f:
          if (!view_.empty()) PickUnread();
          return command;
        case Command::jmp:
          if (Jump()) return Command::forward;
          view_.Draw();
          continue;
        case Command::resdown:
          if (!notes()) break;
          if (!view_.empty()) {
            RequestReadAll(parts_.screen, parts_.pad, index_.boards()[board_],
                           index_.article(view_.CursorArticle()).note());
          }
          view_.Draw();
          continue;
        case Command::restobase:
          if (notes()) break;
          [[fallthrough]];
        case Command::write:
          Write(command);
          view_.Draw();
          continue;
        case Command::help:
          ShowHelp(parts_.screen, "index");
          view_.Draw();
          continue;
        default:
          break;
      }
      parts_.common_command(command);
      view_.Draw();
    }
  }

 private:
  bool notes() const { return note_ < 0; }

  // A new base note on the board, or a response to the current article.
  void Write(Command command) {
    if (notes()) {
      BaseNoteWriter(parts_.writers, index_.boards()[board_]);
      return;
    }
    long current = Current();
    if (current < 0 || static_cast<size_t>(current) >= index_.article_count()) return;
    auto article = static_cast<size_t>(current);
    // The reply is checked against the author of the row answered, as the
    // reader checks it against the article it shows.
    parts_.reading.author = ResponseRowAuthor(Building(), article);
    WriteResponse(parts_, article, SummarizeNote(index_, article), command == Command::write);
  }
  long& Current() { return parts_.reading.current_article; }

  std::string Title() const {
    const std::string& name = index_.boards()[board_];
    return notes() ? name : name + " " + std::to_string(note_);
  }

  bool Stored() const {
    const ListStorage& list = parts_.list;
    if (notes()) return list.kind == ListKind::kNotes && list.cached_board == board_;
    return list.kind == ListKind::kResponses && list.cached_board == board_ &&
           list.cached_note == note_;
  }

  // Builds the list unless it is stored already, and puts the cursor on the
  // row of the current article (advanced into the list).
  void Enter() {
    if (!Stored()) {
      if (notes()) {
        BuildNoteList(Building(), parts_.list, board_);
      } else {
        BuildResponseList(Building(), parts_.list, board_, note_);
      }
    }
    ListStorage& list = parts_.list;
    list.top_row = 0;
    // A reading that ran back past the first article leaves the position
    // below 0: it is before every article, where the search starts.
    size_t at = static_cast<size_t>(std::max(Current(), 0L));
    const size_t count = index_.article_count();
    // The response list stops at any article of the board or of a note of
    // that number; it is entered from inside its note.
    while (at < count && !(notes() ? OnBoard(at) : OnBoard(at) || index_.article(at).note() == note_)) {
      ++at;
    }
    Current() = static_cast<long>(at);
    auto after = std::upper_bound(list.row_articles.begin(), list.row_articles.end(), at);
    list.cursor_line = std::max(static_cast<int>(after - list.row_articles.begin()) - 1, 0);
  }

  ListBuilding Building() const {
    return ListBuilding{parts_.screen.env, parts_.screen.settings, parts_.screen.line, index_};
  }

  bool OnBoard(size_t article) const { return index_.article(article).board() == board_; }

  // From the cursor row's article on to the first new one: on the board for
  // the note list; for the response list on the board or in a note of that
  // number.
  void PickUnread() {
    size_t at = view_.CursorArticle();
    const size_t count = index_.article_count();
    auto reading_on = [&](size_t a) {
      return notes() ? OnBoard(a) : OnBoard(a) || index_.article(a).note() == note_;
    };
    while (at < count && reading_on(at) && !index_.IsNew(at)) ++at;
    Current() = static_cast<long>(at);
  }

  // Asks for a number and moves the current article to that note (or
  // response); false when there is none or the user gave up.
  bool Jump() {
    std::string& digits = parts_.screen.state.jump;
    int key;
    do {
      key = InputBox(parts_.screen, kJumpPrompt, digits, kJumpWidth);
    } while (key != 13 && key != 27);
    if (key == 27 || digits.empty()) return false;
    long n = logindex::Number(digits);
    for (size_t a = 0; a < index_.article_count(); ++a) {
      const logindex::ArticleRecord& r = index_.article(a);
      if (r.board() != board_) continue;
      bool hit = notes() ? r.note() == n : r.note() == note_ && r.response() == n;
      if (hit) {
        Current() = static_cast<long>(a);
        return true;
      }
    }
    return false;
  }

  ViewParts& parts_;
  const logindex::LogIndex& index_;
  int board_;
  int note_;
  ListScreen view_;
};

}  // namespace

Command NoteList(ViewParts& parts, int board) { return BoardList(parts, board, -1).Run(); }

Command ResponseList(ViewParts& parts, int board, int note) {
  return BoardList(parts, board, note).Run();
}

}  // namespace tavi
