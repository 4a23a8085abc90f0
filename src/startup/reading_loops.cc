#include "startup/reading_loops.h"

#include <optional>

#include "views/note_list.h"
#include "views/note_reader.h"
#include "views/record_kind.h"

namespace tavi {
namespace {

bool Valid(const ViewParts& views, long article) {
  return article >= 0 && static_cast<size_t>(article) < views.index.article_count();
}

// The first article of the board (with the note, when one is given) or,
// when there is none, the article count.
long FirstArticle(const ViewParts& views, int board, int note = -1) {
  const logindex::LogIndex& index = views.index;
  size_t a = 0;
  while (a < index.article_count() &&
         !(index.article(a).board() == board && (note < 0 || index.article(a).note() == note))) {
    ++a;
  }
  return static_cast<long>(a);
}

// The mails or the topics (MailViews, TopicViews) as the visits and the
// continuous reading go through them.
long Count(const RecordViews& r) { return static_cast<long>(r.count); }
bool IsNew(const RecordViews& r, long record) { return r.is_new(static_cast<size_t>(record)); }

// The mail visit and the topic visit: the list, and from it one record read
// (back to the list at that record) or the records read on from the
// current one; the list storage released when the visit is left.
void RecordVisit(ViewParts& views, const RecordViews& r) {
  const ListRelease release(views.list);
  // The first new record, or the last when none is new.
  r.current = 0;
  while (r.current < Count(r) - 1 && !IsNew(r, r.current)) ++r.current;
  for (;;) {
    Command command = r.list(views);
    switch (command) {
      case Command::top:
      case Command::escape:
      case Command::backward:
        return;
      case Command::enter: {
        if (!r.Valid()) continue;
        const long picked = r.current;
        if (r.reader(views) == Command::top) return;
        r.current = picked;
        continue;
      }
      case Command::forward:
      case Command::L:
      case Command::new_f:
        views.reading.furthest_article = 0;
        while (r.Valid()) {
          command = r.reader(views);
          if (command == Command::top) return;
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
void StartPhase(ViewParts& views, const RecordViews& r, Command command) {
  views.reading.furthest_article = 0;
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
Command ReadRecords(ViewParts& views, const RecordViews& r, Command command, bool& ended) {
  const ListRelease release(views.list);
  ended = false;
  while (r.Valid()) {
    command = r.reader(views);
    if (command == Command::escape || command == Command::top) {
      ended = true;
      break;
    }
  }
  return command;
}

// Reads the articles from the current one: the reader is called again and
// again as it moves, until it is left with ESC or `top`, or runs out of the
// articles `reading_on` holds for. The result is the command that ended it.
template <typename ReadingOn>
Command ReadArticles(ViewParts& views, ReadingOn reading_on) {
  long& current = views.reading.current_article;
  Command command = Command::forward;
  while (Valid(views, current) && reading_on(current)) {
    command = NoteReader(views);
    if (command == Command::top || command == Command::escape) break;
  }
  return command;
}

// Running back (to the last topic, mail or article before) or on.
bool Back(Command command) {
  return command == Command::backward || command == Command::minus || command == Command::new_b;
}

}  // namespace

void BoardVisit(ViewParts& views, int board) {
  const ListRelease release(views.list);
  long& current = views.reading.current_article;
  const logindex::LogIndex& index = views.index;
  current = FirstArticle(views, board);
  for (;;) {
    Command command = NoteList(views, board);
    switch (command) {
      case Command::top:
      case Command::escape:
      case Command::backward:
        return;
      case Command::enter: {
        views.reading.furthest_article = 0;
        if (!Valid(views, current)) continue;
        // One note, from the article picked to where the reader leaves it;
        // the list then stands on that note's first article.
        const int note = index.article(static_cast<size_t>(current)).note();
        command = ReadArticles(views, [&](long a) {
          const logindex::ArticleRecord& r = index.article(static_cast<size_t>(a));
          return r.board() == board && r.note() == note;
        });
        if (command == Command::top) return;
        current = FirstArticle(views, board, note);
        continue;
      }
      case Command::forward:
      case Command::L:
      case Command::new_f:
        views.reading.furthest_article = 0;
        command = ReadArticles(views, [&](long a) {
          return index.article(static_cast<size_t>(a)).board() == board;
        });
        if (command == Command::top) return;
        continue;
      default:
        continue;
    }
  }
}

void MailVisit(ViewParts& views) { RecordVisit(views, MailViews(views)); }
void TopicVisit(ViewParts& views) { RecordVisit(views, TopicViews(views)); }

std::optional<ReadingPlace> ContinuousReading(ViewParts& views, Command command, ReadingPlace from) {
  const logindex::LogIndex& index = views.index;
  long& current = views.reading.current_article;
  // Where the reading stands now; `moved` once it has gone on into another
  // phase or was left on an article.
  ReadingPlace place = from;
  std::optional<ReadingPlace> moved;
  auto move_to = [&](ReadingPhase phase, int board = -1) {
    place = {phase, board};
    moved = place;
  };
  for (bool reading = true; reading;) {
    switch (place.phase) {
      case ReadingPhase::kTopics: {
        if (!views.screen.settings.dialect->topics) {
          // No topics: on into the mails, or, running back from them, out of
          // the reading (going on at the last mail again would run in a
          // circle, and for ever with no mails).
          if (Back(command)) {
            reading = false;
          } else {
            move_to(ReadingPhase::kMails);
          }
          break;
        }
        RecordViews topics = TopicViews(views);
        StartPhase(views, topics, command);
        bool ended;
        command = ReadRecords(views, topics, command, ended);
        if (ended || topics.current < 0) {
          reading = false;
        } else {
          move_to(ReadingPhase::kMails);
        }
        break;
      }
      case ReadingPhase::kMails: {
        RecordViews mails = MailViews(views);
        StartPhase(views, mails, command);
        bool ended;
        command = ReadRecords(views, mails, command, ended);
        if (ended) {
          reading = false;
        } else if (mails.current < 0) {
          move_to(ReadingPhase::kTopics);
        } else {
          move_to(ReadingPhase::kArticles);
        }
        break;
      }
      case ReadingPhase::kArticles: {
        const ListRelease release(views.list);
        views.reading.furthest_article = 0;
        size_t a = 0;
        while (a < index.article_count() && index.article(a).board() < place.board) ++a;
        if (command == Command::L || command == Command::new_f) {
          while (a < index.article_count() && !index.IsNew(a)) ++a;
        }
        current = static_cast<long>(a);
        for (;;) {
          if (current < 0) {
            move_to(ReadingPhase::kMails);
            break;
          }
          if (!Valid(views, current)) {
            // Past the last article: the reading ends, the topics next.
            move_to(ReadingPhase::kTopics);
            reading = false;
            break;
          }
          command = NoteReader(views);
          if (command == Command::escape || command == Command::top) {
            if (Valid(views, current)) {
              move_to(ReadingPhase::kArticles, index.article(static_cast<size_t>(current)).board());
            }
            reading = false;
            break;
          }
        }
        break;
      }
    }
  }
  return moved;
}

}  // namespace tavi
