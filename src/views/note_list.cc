#include "views/note_list.h"

#include <algorithm>
#include <string>

#include "pad/base_note_writer.h"
#include "record/list_rows.h"
#include "record/note_summary.h"
#include "screen/screen.h"
#include "views/article_writing.h"
#include "views/list_building.h"
#include "views/list_key_loop.h"
#include "views/list_screen.h"
#include "views/net_search.h"
#include "views/read_all_request.h"

namespace tavi {
namespace {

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
    ListKeys keys{
        .help_topic = "index",
        .pick = [this](size_t article) { Current() = static_cast<long>(article); },
        .jump = [this](long number) { return Jump(number); },
        .act = [this](Command command) { return Act(command); },
    };
    return RunListKeys(parts_.screen, view_, keys, parts_.common_command);
  }

 private:
  ListStep Act(Command command) {
    switch (command) {
      case Command::L:
        if (!notes()) return ListStep::kCommon;
        [[fallthrough]];
      case Command::new_f:
        if (!view_.empty()) PickUnread();
        return ListStep::kLeave;
      case Command::resdown:
        if (!notes()) return ListStep::kCommon;
        if (!view_.empty()) {
          RequestReadAll(parts_.screen, parts_.pad, index_.boards()[board_],
                         index_.article(view_.CursorArticle()).note());
        }
        return ListStep::kDraw;
      case Command::restobase:
        if (notes()) return ListStep::kCommon;
        [[fallthrough]];
      case Command::write:
        Write(command);
        return ListStep::kDraw;
      case Command::search:
        if (NetSearch(parts_, SearchScope::Board(board_)) == Command::top) return ListStep::kTop;
        // The hits' readers may have used the list storage for other lists.
        Enter();
        return ListStep::kDraw;
      default:
        return ListStep::kCommon;
    }
  }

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
  // row of the current article (advanced into the list). A list built is
  // shown as soon as the rows of its first page are read.
  void Enter() {
    if (!Stored()) {
      FirstPage first = view_.ShownFirstPage([this](ListStorage& list) {
        PlaceCursor();
        return list.top_row + static_cast<size_t>(list.cursor_line);
      });
      if (notes()) {
        BuildNoteList(Building(), parts_.list, board_, &first);
      } else {
        BuildResponseList(Building(), parts_.list, board_, note_, &first);
      }
    }
    PlaceCursor();
  }

  void PlaceCursor() {
    ListStorage& list = parts_.list;
    list.top_row = 0;
    // A reading that ran back past the first article leaves the position
    // below 0: it is before every article, where the search starts.
    size_t at = static_cast<size_t>(std::max(Current(), 0L));
    const size_t count = index_.article_count();
    // The response list is entered from inside its note.
    while (at < count && !InReach(at)) ++at;
    Current() = static_cast<long>(at);
    auto after = std::upper_bound(list.row_articles.begin(), list.row_articles.end(), at);
    list.cursor_line = std::max(static_cast<int>(after - list.row_articles.begin()) - 1, 0);
  }

  ListBuilding Building() const {
    return ListBuilding{parts_.screen.env, parts_.screen.settings, parts_.screen.line, index_};
  }

  bool OnBoard(size_t article) const { return index_.article(article).board() == board_; }

  // The articles the list places its cursor on and reads on through: on
  // the board for the note list; for the response list on the board or in
  // a note of that number.
  bool InReach(size_t article) const {
    return notes() ? OnBoard(article) : OnBoard(article) || index_.article(article).note() == note_;
  }

  // From the cursor row's article on to the first new one within reach.
  void PickUnread() {
    size_t at = view_.CursorArticle();
    const size_t count = index_.article_count();
    while (at < count && InReach(at) && !index_.IsNew(at)) ++at;
    Current() = static_cast<long>(at);
  }

  // Moves the current article to the note (or response) of that number;
  // false when there is none.
  bool Jump(long n) {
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
