#include "startup/reading_loops.h"

#include "screen/keyboard.h"
#include "screen/popups.h"
#include "views/note_list.h"
#include "views/note_reader.h"

namespace tavi {
namespace {

// Menu items before the boxes: config, topics, mails.
constexpr int kFirstBoxItem = 3;

bool Valid(const App& app, long article) {
  return article >= 0 && static_cast<size_t>(article) < app.log_index.article_count();
}

// The first article of the board (with the note, when one is given) or,
// when there is none, the article count.
long FirstArticle(const App& app, int board, int note = -1) {
  const logindex::LogIndex& index = app.log_index;
  size_t a = 0;
  while (a < index.article_count() &&
         !(index.article(a).board() == board && (note < 0 || index.article(a).note() == note))) {
    ++a;
  }
  return static_cast<long>(a);
}

// The mail and topic views are not built yet: their visits say so.
void NotYet(App& app) {
  MessageLine(app.screen, kNotSupported);
  WaitKey(app.screen);
}

// Reads the articles from the current one: the reader is called again and
// again as it moves, until it is left with ESC or `top`, or runs out of the
// articles `reading_on` holds for. The result is the command that ended it.
template <typename ReadingOn>
Command ReadArticles(App& app, ReadingOn reading_on) {
  long& current = app.reading.current_article;
  Command command = Command::forward;
  while (Valid(app, current) && reading_on(current)) {
    command = NoteReader(app.views);
    if (command == Command::top || command == Command::escape) break;
  }
  return command;
}

enum class Phase { kTopics, kMails, kArticles, kEnd };

// Running back (to the last topic, mail or article before) or on.
bool Back(Command command) { return command == Command::backward || command == Command::new_b; }

}  // namespace

void BoardVisit(App& app, int board) {
  long& current = app.reading.current_article;
  const logindex::LogIndex& index = app.log_index;
  current = FirstArticle(app, board);
  for (;;) {
    Command command = NoteList(app.views, board);
    switch (command) {
      case Command::top:
      case Command::escape:
      case Command::backward:
        InvalidateList(app.list);
        return;
      case Command::enter: {
        app.reading.furthest_article = 0;
        if (!Valid(app, current)) continue;
        // One note, from the article picked to where the reader leaves it;
        // the list then stands on that note's first article.
        const int note = index.article(static_cast<size_t>(current)).note();
        command = ReadArticles(app, [&](long a) {
          const logindex::ArticleRecord& r = index.article(static_cast<size_t>(a));
          return r.board() == board && r.note() == note;
        });
        if (command == Command::top) {
          InvalidateList(app.list);
          return;
        }
        current = FirstArticle(app, board, note);
        continue;
      }
      case Command::forward:
      case Command::L:
      case Command::new_f:
        app.reading.furthest_article = 0;
        command = ReadArticles(app, [&](long a) {
          return index.article(static_cast<size_t>(a)).board() == board;
        });
        if (command == Command::top) {
          InvalidateList(app.list);
          return;
        }
        continue;
      default:
        continue;
    }
  }
}

void MailVisit(App& app) { NotYet(app); }
void TopicVisit(App& app) { NotYet(app); }

void ContinuousReading(App& app, Command command, int& selection) {
  const logindex::LogIndex& index = app.log_index;
  const int boxes = static_cast<int>(app.settings.box.size());
  long& current = app.reading.current_article;
  Phase phase = selection <= 1 ? Phase::kTopics : selection == 2 ? Phase::kMails : Phase::kArticles;
  while (phase != Phase::kEnd) {
    switch (phase) {
      case Phase::kTopics:
        // The topic and mail readers are still to come: until then their
        // phases are passed over in the direction of the reading, on into
        // the articles, or, running back, out of the reading (there is
        // nothing before the topics; on KTXasc, which has none, too).
        if (Back(command)) {
          phase = Phase::kEnd;
        } else {
          selection = 2;
          phase = Phase::kMails;
        }
        break;
      case Phase::kMails:
        if (Back(command)) {
          selection = 1;
          phase = Phase::kTopics;
        } else {
          selection = 3;
          phase = Phase::kArticles;
        }
        break;
      case Phase::kArticles: {
        app.reading.furthest_article = 0;
        const int from_board = selection - boxes - kFirstBoxItem;
        size_t a = 0;
        while (a < index.article_count() && index.article(a).board() < from_board) ++a;
        if (command == Command::L || command == Command::new_f) {
          while (a < index.article_count() && !index.IsNew(a)) ++a;
        }
        current = static_cast<long>(a);
        for (;;) {
          if (current < 0) {
            InvalidateList(app.list);
            selection = 2;
            phase = Phase::kMails;
            break;
          }
          if (!Valid(app, current)) {
            InvalidateList(app.list);
            selection = 1;
            phase = Phase::kEnd;
            break;
          }
          command = NoteReader(app.views);
          if (command == Command::escape || command == Command::top) {
            if (Valid(app, current)) {
              selection = index.article(static_cast<size_t>(current)).board() + boxes + kFirstBoxItem;
            }
            InvalidateList(app.list);
            phase = Phase::kEnd;
            break;
          }
        }
        break;
      }
      case Phase::kEnd:
        break;
    }
  }
}

}  // namespace tavi
