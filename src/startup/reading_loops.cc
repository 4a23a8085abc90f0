#include "startup/reading_loops.h"

#include "views/note_list.h"
#include "views/note_reader.h"
#include "views/record_kind.h"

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

// The mails or the topics as the visits and the continuous reading go
// through them: the current record, how many there are, which are new, and
// their list and reader.
using Records = RecordViews;

Records Mails(App& app) { return MailViews(app.views); }
Records Topics(App& app) { return TopicViews(app.views); }

long Count(const Records& r) { return static_cast<long>(r.count); }
bool IsNew(const Records& r, long record) { return r.is_new(static_cast<size_t>(record)); }

// The mail visit and the topic visit: the list, and from it one record read
// (back to the list at that record) or the records read on from the
// current one; the list storage released when the visit is left.
void RecordVisit(App& app, const Records& r) {
  // The first new record, or the last when none is new.
  r.current = 0;
  while (r.current < Count(r) - 1 && !IsNew(r, r.current)) ++r.current;
  for (;;) {
    Command command = r.list(app.views);
    switch (command) {
      case Command::top:
      case Command::escape:
      case Command::backward:
        InvalidateList(app.list);
        return;
      case Command::enter: {
        if (!r.Valid()) continue;
        const long picked = r.current;
        if (r.reader(app.views) == Command::top) {
          InvalidateList(app.list);
          return;
        }
        r.current = picked;
        continue;
      }
      case Command::forward:
      case Command::L:
      case Command::new_f:
        app.reading.furthest_article = 0;
        while (r.Valid()) {
          command = r.reader(app.views);
          if (command == Command::top) {
            InvalidateList(app.list);
            return;
          }
          if (command == Command::escape) break;
        }
        continue;
      default:
        continue;
    }
  }
}

// Where a phase of the continuous reading starts, by the command that
// brought it there. A reading that ran off the end of the kind before comes
// in with the move that did it and starts at the first record; one that ran
// back before the start of the kind after starts at the last. `+` and `-`
// are such moves as much as `forward` and `backward` (left as they were,
// the records of two empty or passed phases would hand the reading to and
// fro for ever).
void StartPhase(App& app, const Records& r, Command command) {
  app.reading.furthest_article = 0;
  switch (command) {
    case Command::forward:
    case Command::enter:
    case Command::plus:
      r.current = 0;
      return;
    case Command::backward:
    case Command::minus:
      r.current = Count(r) - 1;
      return;
    case Command::L:
    case Command::new_f:
      r.current = 0;
      while (r.current < Count(r) && !IsNew(r, r.current)) ++r.current;
      return;
    case Command::new_b:
      r.current = Count(r) - 1;
      while (r.current >= 0 && !IsNew(r, r.current)) --r.current;
      return;
    default:
      return;
  }
}

// Reads the records from the current one while it is valid; the command
// that ended the reading, with `ended` set when it was ESC or `top`.
Command ReadRecords(App& app, const Records& r, Command command, bool& ended) {
  ended = false;
  while (r.Valid()) {
    command = r.reader(app.views);
    if (command == Command::escape || command == Command::top) {
      ended = true;
      break;
    }
  }
  InvalidateList(app.list);
  return command;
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
bool Back(Command command) {
  return command == Command::backward || command == Command::minus || command == Command::new_b;
}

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

void MailVisit(App& app) { RecordVisit(app, Mails(app)); }
void TopicVisit(App& app) { RecordVisit(app, Topics(app)); }

void ContinuousReading(App& app, Command command, int& selection) {
  const logindex::LogIndex& index = app.log_index;
  const int boxes = static_cast<int>(app.settings.box.size());
  long& current = app.reading.current_article;
  Phase phase = selection <= 1 ? Phase::kTopics : selection == 2 ? Phase::kMails : Phase::kArticles;
  while (phase != Phase::kEnd) {
    switch (phase) {
      case Phase::kTopics: {
        if (app.settings.upsystem == UpSystem::KTXasc) {
          // No topics: on into the mails, or, running back from them, out of
          // the reading (going on at the last mail again would run in a
          // circle, and for ever with no mails).
          if (Back(command)) {
            phase = Phase::kEnd;
          } else {
            selection = 2;
            phase = Phase::kMails;
          }
          break;
        }
        Records topics = Topics(app);
        StartPhase(app, topics, command);
        bool ended;
        command = ReadRecords(app, topics, command, ended);
        if (ended || topics.current < 0) {
          phase = Phase::kEnd;
        } else {
          selection = 2;
          phase = Phase::kMails;
        }
        break;
      }
      case Phase::kMails: {
        Records mails = Mails(app);
        StartPhase(app, mails, command);
        bool ended;
        command = ReadRecords(app, mails, command, ended);
        if (ended) {
          phase = Phase::kEnd;
        } else if (mails.current < 0) {
          selection = 1;
          phase = Phase::kTopics;
        } else {
          selection = 3;
          phase = Phase::kArticles;
        }
        break;
      }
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
