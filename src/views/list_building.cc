#include "views/list_building.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/exit_program.h"
#include "base/file_services.h"
#include "record/article_log.h"
#include "record/author_line.h"
#include "record/list_rows.h"
#include "record/note_summary.h"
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
// Two linear scans: up to the first match, then to the first article after it that fails. With no
// match both ends equal the article count, which gives an empty range.
template <typename Test>
Range FindRange(const LogIndex& index, Test holds) {
  const size_t count = index.article_count();
  Range r;
  while (r.begin < count && !holds(index.article(r.begin))) ++r.begin;
  r.end = r.begin;
  while (r.end < count && holds(index.article(r.end))) ++r.end;
  return r;
}

// The article's log at the article's first header line.
File& ArticleAt(const ListBuilding& b, RowLogs& logs, size_t article) {
  const ArticleRecord& record = b.index.article(article);
  return logs.At(record.log_file(), record.offset());
}

// The line buffer holds the first line, from the one after the current, that
// begins with the prefix.
void ReadUntil(File& log, LineBuffer& line, std::string_view prefix) {
  // Reading comes before testing, so the line already in the buffer is never matched. The loop has
  // no exit of its own for a log that runs out; it relies on ReadLineOrStop not returning then.
  do {
    ReadLineOrStop(log, line);
  } while (!line.view().starts_with(prefix));
}

std::string_view AuthorPrefix(const LogIndex& index) {
  return AuthorLinePrefix(index.header_style != 0);
}

// One note row: the note's first article, its summary, the title of that
// article and its author, or "(不明)" when the base note was not captured.
std::string NoteRow(const ListBuilding& b, RowLogs& logs, size_t article) {
  const ArticleRecord& record = b.index.article(article);
  NoteSummary summary = SummarizeNote(b.index, article);
  File& log = ArticleAt(b, logs, article);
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

// What a response row shows, read from its log: a "Subject: " line right
// after the title gives the subject column, else the title does; the author
// line follows.
ResponseFields ReadResponseFields(const ListBuilding& b, File& log, size_t article) {
  const ArticleRecord& record = b.index.article(article);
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

std::string ResponseRow(const ListBuilding& b, RowLogs& logs, size_t article) {
  ResponseFields fields = ReadResponseFields(b, ArticleAt(b, logs, article), article);
  return ResponseRowText(b.index.article(article).response(), fields.author.handle, fields.subject);
}

// Sets the row's text (at most 79 bytes).
void SetRowText(ListStorage& list, size_t row, std::string_view text) {
  char* at = reinterpret_cast<char*>(list.texts.data()) + row * kListRowTextBytes;
  size_t n = std::min(text.size(), kListRowTextBytes - 1);
  std::memcpy(at, text.data(), n);
  at[n] = '\0';
}

}  // namespace

RowLogs::RowLogs(const ListBuilding& building)
    : b_(building), files_(building.index.log_files().size()) {}

File& RowLogs::At(size_t log_file, uint64_t offset) {
  // Small reads: a row needs its header lines, a few hundred bytes.
  constexpr size_t kHeaderReadSize = 4096;
  // A record naming a log the table does not hold: the index is not the
  // logs' any more.
  if (log_file >= files_.size()) ExitProgram(std::string(kLogRewritten));
  std::optional<File>& file = files_[log_file];
  if (!file) {
    file.emplace(OpenFile(b_.env, b_.settings.logdir + b_.index.log_files()[log_file].name, "rt"));
    file->ReadAsLog();
    file->SetReadSize(kHeaderReadSize);
  }
  if (!file->Seek(offset)) ExitProgram("読み込みに失敗しました");
  return *file;
}

void FillRows(ListStorage& list, const FirstPage* first,
              const std::function<std::string(size_t record)>& make_row) {
  auto fill = [&](size_t row) { SetRowText(list, row, make_row(list.row_articles[row])); };
  size_t begin = 0, end = 0;
  if (first != nullptr) {
    size_t cursor = first->cursor_row(list);
    begin = cursor + 1 > first->page_rows ? cursor + 1 - first->page_rows : 0;
    end = std::min(list.row_count, cursor + first->page_rows);
    for (size_t row = begin; row < end; ++row) fill(row);
    first->show();
  }
  for (size_t row = 0; row < list.row_count; ++row) {
    if (row < begin || row >= end) fill(row);
  }
}


void TakeRows(const ListBuilding& building, ListStorage& list, size_t rows,
              std::string_view too_many) {
  if (rows == 0) return;
  // A row of 80 bytes is 5 paragraphs, so 3 rows ask for 15.
  bool taken = building.row_memory(list.texts, rows * (kListRowTextBytes / ParagraphBlock::kParagraph));
  if (taken) {
    try {
      // Reserving now lets AddRow append without reallocating, so a shortage shows up here and not
      // halfway through the rows.
      list.row_articles.reserve(rows);
    } catch (const std::bad_alloc&) {
      ReleaseParagraphs(list.texts);
      taken = false;
    }
  }
  if (!taken) {
    // 800 rows still give the allocation message; 801 give the caller's.
    ExitProgram(rows > kSegmentRows ? std::string(too_many) : "メモリの割り当てに失敗しました");
  }
}

void AddRow(ListStorage& list, size_t article, std::string_view text) {
  SetRowText(list, list.row_count, text);
  list.row_articles.push_back(static_cast<uint32_t>(article));
  ++list.row_count;
}

void BuildNoteList(const ListBuilding& building, ListStorage& list, int board,
                   const FirstPage* first) {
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
    if (starts_note(a)) AddRow(list, a, "");
  }
  RowLogs logs(building);
  FillRows(list, first, [&](size_t a) { return NoteRow(building, logs, a); });
  list.kind = ListKind::kNotes;
  list.cached_board = static_cast<uint8_t>(board);
}

Author ResponseRowAuthor(const ListBuilding& building, size_t article) {
  File log = OpenArticleLog(building.env, building.settings, building.index, article, "rt");
  return ReadResponseFields(building, log, article).author;
}

void BuildResponseList(const ListBuilding& building, ListStorage& list, int board, int note,
                       const FirstPage* first) {
  InvalidateList(list);
  Range range = FindRange(building.index, [&](const ArticleRecord& a) {
    return a.board() == board && a.note() == note;
  });
  TakeRows(building, list, range.end - range.begin, "ノートが多すぎます");
  for (size_t a = range.begin; a < range.end; ++a) AddRow(list, a, "");
  RowLogs logs(building);
  FillRows(list, first, [&](size_t a) { return ResponseRow(building, logs, a); });
  list.kind = ListKind::kResponses;
  list.cached_board = static_cast<uint8_t>(board);
  list.cached_note = static_cast<uint16_t>(note);
}

}  // namespace tavi
