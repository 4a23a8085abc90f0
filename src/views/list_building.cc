#include "views/list_building.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "base/exit_program.h"
#include "base/file_services.h"
#include "views/article_log.h"
#include "views/author_line.h"
#include "views/list_rows.h"
#include "views/note_list.h"

namespace tavi {
namespace {

using logindex::ArticleRecord;
using logindex::LogIndex;

constexpr std::string_view kTitleTag = "Title:";

// The articles [begin, end) of the table that the test holds for: the
// table keeps a board's articles, and a note's within them, together.
struct Range {
  size_t begin = 0, end = 0;
};
template <typename Test>
Range FindRange(const LogIndex& index, Test holds) {
  const size_t count = index.article_count();
  Range r;
  while (r.begin < count && !holds(index.article(r.begin))) ++r.begin;
  r.end = r.begin;
  while (r.end < count && holds(index.article(r.end))) ++r.end;
  return r;
}

// The line buffer holds the first line, from the one after the current, that
// begins with the prefix.
void ReadUntil(File& log, LineBuffer& line, std::string_view prefix) {
  do {
    ReadLineOrStop(log, line);
  } while (!line.view().starts_with(prefix));
}

std::string_view AuthorPrefix(const LogIndex& index) {
  return AuthorLinePrefix(index.header_style != 0);
}

// One note row: the note's first article, its summary, the title of that
// article and its author, or "(不明)" when the base note was not captured.
std::string NoteRow(const ListBuilding& b, size_t article) {
  const ArticleRecord& record = b.index.article(article);
  NoteSummary summary = SummarizeNote(b.index, article);
  File log = OpenArticleLog(b.env, b.settings, b.index, article, "rt");
  ReadUntil(log, b.line, kTitleTag);
  std::string title = NoteTitleField(b.line.view());
  std::string author_line(kUnknownAuthorLine);
  if (record.response() == 0) {
    ReadUntil(log, b.line, AuthorPrefix(b.index));
    author_line = b.line.view();
  }
  return NoteRowText(summary.status, record.note(), summary.response_count,
                     ParseAuthorLine(author_line).handle, title);
}

struct ResponseFields {
  std::string subject;
  Author author;
};

// What a response row shows: a "Subject: " line right after the title gives
// the subject column, else the title does; the author line follows.
ResponseFields ReadResponseFields(const ListBuilding& b, size_t article) {
  const ArticleRecord& record = b.index.article(article);
  File log = OpenArticleLog(b.env, b.settings, b.index, article, "rt");
  ReadUntil(log, b.line, kTitleTag);
  std::string title = ResponseTitle(b.line.view());
  ReadLineOrStop(log, b.line);
  ResponseFields fields;
  std::string_view prefix = AuthorPrefix(b.index);
  if (IsSubjectLine(b.line.view())) {
    fields.subject = SubjectColumn(b.line.view());
    ReadUntil(log, b.line, prefix);
  } else {
    fields.subject = SubjectColumnFromTitle(record.response(), title);
    if (!b.line.view().starts_with(prefix)) ReadUntil(log, b.line, prefix);
  }
  fields.author = ParseAuthorLine(b.line.view());
  return fields;
}

std::string ResponseRow(const ListBuilding& b, size_t article) {
  ResponseFields fields = ReadResponseFields(b, article);
  return ResponseRowText(b.index.article(article).response(), fields.author.handle, fields.subject);
}

}  // namespace

void TakeRows(const ListBuilding& building, ListStorage& list, size_t rows,
              std::string_view too_many) {
  if (rows == 0) return;
  bool taken = building.row_memory(list.texts, rows * (kListRowTextBytes / ParagraphBlock::kParagraph));
  if (taken) {
    try {
      list.row_articles.reserve(rows);
    } catch (const std::bad_alloc&) {
      ReleaseParagraphs(list.texts);
      taken = false;
    }
  }
  if (!taken) {
    ExitProgram(rows > kSegmentRows ? std::string(too_many) : "メモリの割り当てに失敗しました");
  }
}

void AddRow(ListStorage& list, size_t article, std::string_view text) {
  char* row = reinterpret_cast<char*>(list.texts.data()) + list.row_count * kListRowTextBytes;
  size_t n = std::min(text.size(), kListRowTextBytes - 1);
  std::memcpy(row, text.data(), n);
  row[n] = '\0';
  list.row_articles.push_back(static_cast<uint32_t>(article));
  ++list.row_count;
}

void BuildNoteList(const ListBuilding& building, ListStorage& list, int board) {
  InvalidateList(list);
  const LogIndex& index = building.index;
  Range range = FindRange(index, [&](const ArticleRecord& a) { return a.board() == board; });
  auto starts_note = [&](size_t a) {
    return a == range.begin || index.article(a).note() != index.article(a - 1).note();
  };
  size_t notes = 0;
  for (size_t a = range.begin; a < range.end; ++a) notes += starts_note(a) ? 1 : 0;
  TakeRows(building, list, notes, "ノートが多すぎます");
  for (size_t a = range.begin; a < range.end; ++a) {
    if (starts_note(a)) AddRow(list, a, NoteRow(building, a));
  }
  list.kind = ListKind::kNotes;
  list.cached_board = static_cast<uint8_t>(board);
}

Author ResponseRowAuthor(const ListBuilding& building, size_t article) {
  return ReadResponseFields(building, article).author;
}

void BuildResponseList(const ListBuilding& building, ListStorage& list, int board, int note) {
  InvalidateList(list);
  Range range = FindRange(building.index, [&](const ArticleRecord& a) {
    return a.board() == board && a.note() == note;
  });
  TakeRows(building, list, range.end - range.begin, "ノートが多すぎます");
  for (size_t a = range.begin; a < range.end; ++a) AddRow(list, a, ResponseRow(building, a));
  list.kind = ListKind::kResponses;
  list.cached_board = static_cast<uint8_t>(board);
  list.cached_note = static_cast<uint16_t>(note);
}

}  // namespace tavi
