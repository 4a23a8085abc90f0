#include "views/record_search.h"

#include "pager/pager_buffer_size.h"
#include "views/article_loader.h"
#include "views/author_line.h"
#include "views/mail_reader.h"
#include "views/note_list.h"
#include "views/topic_reader.h"

namespace tavi {
namespace {

// The header lines that carry a record's title, by kind.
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

}  // namespace

// The texts are loaded by the readers' own loaders into a buffer of the
// search's own, as large as the reader's, over a reading state of its own:
// the user's reading positions are left alone.
struct RecordSearch::State {
  explicit State(ViewParts& views)
      : parts{views.screen,   views.index,          views.list,   reading, pager, views.pad,
              views.commands, views.common_command, views.writers} {
    const int lines = std::max<int>(views.screen.settings.viewlinemax, 1);
    pager.lines = AllocateParagraphs(PagerParagraphs(lines));
    pager.capacity = lines;
  }
  ~State() { ReleaseParagraphs(pager.lines); }

  PagerBuffer pager;
  ReadingState reading;
  ViewParts parts;
};

RecordSearch::RecordSearch(ViewParts& parts, std::string_view pattern)
    : parts_(parts), pattern_(pattern), state_(std::make_unique<State>(parts)) {}

RecordSearch::~RecordSearch() = default;

std::optional<RecordMatch> RecordSearch::Match(RecordKind kind, size_t record) {
  State& s = *state_;
  s.reading.author = ParseAuthorLine("");
  switch (kind) {
    case RecordKind::kArticle:
      s.reading.note = SummarizeNote(parts_.index, record);
      LoadArticle(s.parts, record);
      break;
    case RecordKind::kMail:
      s.reading.current_mail = static_cast<long>(record);
      LoadMail(s.parts);
      break;
    case RecordKind::kTopic:
      s.reading.current_topic = static_cast<long>(record);
      LoadTopic(s.parts);
      break;
  }
  const PagerBuffer& pager = s.pager;
  const int total = std::min(pager.total_lines, pager.capacity);
  // Every word somewhere in the record; the first line holding one is the
  // hit's line. Line 0 is the reader's own (the kind line, "メール 1 of 5"),
  // not the record's.
  std::optional<RecordMatch> match;
  sjis::WordsFound words(pattern_);
  for (int i = 1; i < total; ++i) {
    std::string_view line = pager.Line(i);
    if (!words.Add(line) || match) continue;
    std::vector<sjis::TextMatch> at = pattern_.Matches(line);
    match = RecordMatch{"", "", std::string(line), at.empty() ? 0 : at[0].begin};
  }
  if (!match || !words.All()) return std::nullopt;
  match->writer = s.reading.author.handle;
  for (int i = 0; i < pager.header_lines && i < total && match->title.empty(); ++i) {
    match->title = TitleOf(pager.Line(i));
  }
  return match;
}

}  // namespace tavi
