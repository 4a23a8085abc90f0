#include "views/net_search.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pager/pager_search.h"
#include "screen/display_width.h"
#include "screen/keyboard.h"
#include "screen/popups.h"
#include "screen/screen.h"
#include "screen/terminal_session.h"
#include "views/hit_rows.h"
#include "views/list_building.h"
#include "views/list_key_loop.h"
#include "views/list_screen.h"
#include "views/record_kind.h"
#include "views/record_search.h"

namespace tavi {
namespace {

// A search through fewer records than this is over before progress could
// be read; a larger one shows it every kProgressStep records.
constexpr size_t kProgressRecords = 500;
constexpr size_t kProgressStep = 64;
// Rows the hit storage grows by.
constexpr size_t kRowsAtOnce = 256;
constexpr int kTitleWidth = 56;

struct Hit {
  RecordKind kind;
  uint32_t record;
};

// The header lines that carry a record's title: an article's, a mail's
// (two forms) and a topic's.
constexpr std::string_view kTitleTags[] = {"Title:", "Title  : ", "Subject: "};

std::string_view TitleOf(std::string_view line) {
  for (std::string_view tag : kTitleTags) {
    if (line.starts_with(tag)) {
      line.remove_prefix(tag.size());
      while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
      return line;
    }
  }
  return {};
}

// The hits of one search: their rows in the lists' storage form (each row
// standing for its hit's index) and what each row is.
struct Hits {
  ListStorage rows;
  std::vector<Hit> hits;

  Hits() = default;
  Hits(const Hits&) = delete;
  Hits& operator=(const Hits&) = delete;
  ~Hits() { InvalidateList(rows); }

  // False when no memory is left for another row.
  bool Add(Hit hit, std::string_view text) {
    if (rows.row_count % kRowsAtOnce == 0) {
      const size_t per_row = kListRowTextBytes / ParagraphBlock::kParagraph;
      if (!TryResizeParagraphs(rows.texts, (rows.row_count + kRowsAtOnce) * per_row)) return false;
    }
    AddRow(rows, hits.size(), text);
    hits.push_back(hit);
    return true;
  }

  void Swap(Hits& other) {
    std::swap(rows, other.rows);
    std::swap(hits, other.hits);
  }
};

class HitList {
 public:
  HitList(ViewParts& parts, const SearchScope& scope)
      : parts_(parts),
        screen_(parts.screen),
        index_(parts.index),
        scope_(scope),
        kinds_{ArticleViews(parts), MailViews(parts), TopicViews(parts)} {}

  Command Run() {
    if (!Ask() || !Search()) return Command::escape;
    for (;;) {
      std::optional<size_t> picked;
      ListScreen view(screen_, hits_.rows, title_, kHitListHeader,
                      [this](size_t hit) { return IsNew(hits_.hits[hit]); });
      ListKeys keys{
          .help_topic = "hits",
          .pick = [&picked](size_t hit) { picked = hit; },
          .jump = {},
          .act = [](Command command) {
            if (command == Command::search) return ListStep::kLeave;
            if (command == Command::searchnext) return ListStep::kStay;
            return ListStep::kCommon;
          },
      };
      switch (Command command = RunListKeys(screen_, view, keys, parts_.common_command)) {
        case Command::top:
          return command;
        case Command::enter:
        case Command::forward:
          if (picked && Open(hits_.hits[*picked]) == Command::top) return Command::top;
          continue;
        case Command::search:
          if (Ask()) Search();
          continue;
        default:
          return Command::escape;
      }
    }
  }

 private:
  // The text to search for, or false when the user gave up. An empty
  // answer searches for the last text again.
  bool Ask() {
    std::string typed;
    if (InputBox(screen_, kSearchPrompt, typed, kSearchWidth, "search") != InputEnd::kEnter) return false;
    if (!typed.empty()) screen_.state.search = typed;
    return !screen_.state.search.empty();
  }

  RecordViews& Kind(const Hit& hit) { return kinds_[static_cast<size_t>(hit.kind)]; }
  const RecordViews& Kind(const Hit& hit) const { return kinds_[static_cast<size_t>(hit.kind)]; }

  bool IsNew(const Hit& hit) const { return Kind(hit).is_new(hit.record); }

  // The records in the scope, in the lists' order (`tavi --search` goes
  // through them in the logs' order instead).
  std::vector<RecordRef> Records() const {
    if (scope_.articles && scope_.mails && scope_.topics) return AllRecords(index_);
    if (scope_.articles) return BoardRecords(index_, static_cast<size_t>(scope_.board));
    return scope_.mails ? MailRecords(index_) : TopicRecords(index_);
  }

  // An article is named by its board, a mail or topic by its kind.
  std::string Where(const Hit& hit) const {
    if (hit.kind == RecordKind::kArticle) return index_.boards()[index_.article(hit.record).board()];
    return Kind(hit).name;
  }

  std::string Number(const Hit& hit) const {
    switch (hit.kind) {
      case RecordKind::kArticle: {
        const logindex::ArticleRecord& r = index_.article(hit.record);
        return ArticleNumber(r.note(), r.response());
      }
      case RecordKind::kMail: return std::to_string(hit.record + 1);
      case RecordKind::kTopic: return std::to_string(index_.topic(hit.record).number());
    }
    return {};
  }

  void ShowProgress(size_t done, size_t total) {
    char text[64];
    std::snprintf(text, sizeof text, " 検索中 %zu/%zu  ESC で中止 ", done, total);
    SetAttribute(screen_, screen_.settings.window);
    PutText(screen_, 3, ReadLastRow(screen_), text);
    Present(screen_);
  }

  bool EscapePressed() {
    if (!EnsureTerminal(screen_)) return false;
    std::optional<KeyRecord> key = screen_.state.terminal->ReadKey(0);
    return key && !platform::IsResize(*key) && key->character == kEscapeCharacter;
  }

  // Searches the scope for the text; the hits replace those of the search
  // before unless there are none ("見つかりません", false). The first page
  // is shown as soon as it is full, and the progress on the bottom line of
  // a large search, which ESC stops with the hits found so far.
  bool Search() {
    std::string title = "検索 " + screen_.state.search;
    CutToWidth(title, 4, kTitleWidth);
    Hits found;
    ListScreen view(screen_, found.rows, title, kHitListHeader,
                    [&](size_t hit) { return IsNew(found.hits[hit]); });
    const sjis::SearchPattern pattern(screen_.state.search);
    RecordSearch search(parts_, pattern, Records());
    const bool progress = search.total() >= kProgressRecords;
    bool shown = false;
    size_t next_poll = 0;  // where the progress is shown next, and ESC looked for
    SearchHit hit;
    while (!search.finished()) {
      if (progress && search.done() >= next_poll) {
        ShowProgress(search.done(), search.total());
        if (search.done() > 0 && EscapePressed()) break;
        next_poll = search.done() + kProgressStep;
      }
      size_t budget = progress ? next_poll - search.done() : SIZE_MAX;
      if (!search.Next(hit, budget)) continue;
      const Hit record{hit.record.kind, static_cast<uint32_t>(hit.record.number)};
      if (!found.Add(record, RowText(record, hit, search.text(), pattern))) break;
      if (!shown && found.rows.row_count >= static_cast<size_t>(ReadLastRow(screen_) - 2)) {
        view.Draw();
        shown = true;
      }
    }
    FlushKeys(screen_);
    if (found.rows.row_count == 0) {
      MessageLine(screen_, kNotFound);
      WaitKey(screen_);
      return false;
    }
    hits_.Swap(found);
    title_ = std::move(title);
    return true;
  }

  // A hit's row: where and what the record is, its writer and title from
  // its header, and the line holding the first match.
  std::string RowText(const Hit& record, const SearchHit& hit, const RecordText& text,
                      const sjis::SearchPattern& pattern) const {
    std::string where = Where(record), number = Number(record);
    std::string_view title;
    for (int i = 0; i < text.header_lines() && i < text.line_count() && title.empty(); ++i) {
      title = TitleOf(text.line(i));
    }
    std::vector<sjis::TextMatch> at = pattern.Matches(hit.first_line);
    return HitRowText({where, number, text.author().handle, title, hit.first_line,
                       at.empty() ? 0 : at.front().begin});
  }

  // Reads the hit in its reader, opened at its first match, and on from it
  // as the reader moves (within the hit's board for an article) until ESC;
  // `top` when the user asked for the main menu.
  Command Open(const Hit& hit) {
    RecordViews& views = Kind(hit);
    views.current = hit.record;
    parts_.reading.furthest_article = 0;
    parts_.pager.show_first_match = true;
    const int board = hit.kind == RecordKind::kArticle ? index_.article(hit.record).board() : -1;
    Command command = Command::escape;
    for (;;) {
      command = views.reader(parts_);
      if (command == Command::top || command == Command::escape || !views.Valid()) break;
      if (board >= 0 && index_.article(static_cast<size_t>(views.current)).board() != board) break;
    }
    parts_.pager.show_first_match = false;
    return command == Command::top ? Command::top : Command::escape;
  }

  ViewParts& parts_;
  Screen& screen_;
  const logindex::LogIndex& index_;
  SearchScope scope_;
  // What each kind of record is, by RecordKind.
  std::array<RecordViews, 3> kinds_;
  Hits hits_;
  std::string title_;
};

}  // namespace

Command NetSearch(ViewParts& parts, const SearchScope& scope) {
  return HitList(parts, scope).Run();
}

}  // namespace tavi
