#include "record/list_rows.h"

#include <algorithm>
#include <cstdio>

#include "logindex/records.h"
#include "screen/display_width.h"
#include "sjis/sjis.h"

namespace tavi {
namespace {

constexpr std::string_view kTitleTag = "Title:";
constexpr std::string_view kSubjectTag = "Subject: ";

// The text cut before `limit` and padded to it, the text starting at
// screen column `column`. It comes from a log: a 1Ah in it is text.
std::string Fitted(std::string_view text, int column, int limit) {
  std::string fitted(text);
  CutToWidth(fitted, column, limit, false);
  PadToWidth(fitted, column, limit);
  return fitted;
}

std::string_view After(std::string_view line, std::string_view tag) {
  return line.size() > tag.size() ? line.substr(tag.size()) : std::string_view();
}

// "(handle)" right-aligned in 19 columns.
std::string HandleField(std::string_view handle) {
  std::string field = "(" + std::string(handle) + ")";
  if (field.size() < 19) field.insert(0, 19 - field.size(), ' ');
  return field;
}

// A row never runs past the list's 80-byte row.
std::string Row(std::string row) {
  row.resize(sjis::BoundaryAtOrBefore(row, kListRowBytes - 1));
  return row;
}

}  // namespace

std::string_view AuthorLinePrefix(bool header_style) { return header_style ? "Lines" : "Bytes"; }

std::string NoteTitleField(std::string_view title_line) {
  // The line's first character stands at column 6, so the title after
  // "Title:" takes columns 12 to 52.
  std::string line = Fitted(title_line, 6, 53);
  return std::string(After(line, kTitleTag));
}

std::string NoteRowText(uint16_t note_status, uint16_t note, uint16_t response_count,
                        std::string_view handle, std::string_view title_field) {
  char numbers[16];
  std::snprintf(numbers, sizeof numbers, "%c%5u %5u ", (note_status & logindex::ArticleRecord::kClosed) ? '%' : ' ',
                static_cast<unsigned>(note), static_cast<unsigned>(response_count));
  return Row(numbers + HandleField(handle) + " " + std::string(title_field));
}

std::string ResponseTitle(std::string_view title_line) {
  std::string_view title = After(title_line, kTitleTag);
  title.remove_prefix(std::min(title.find_first_not_of(' '), title.size()));
  return Fitted(title, 34, 76);
}

bool IsSubjectLine(std::string_view line) { return line.starts_with(kSubjectTag); }

std::string SubjectColumn(std::string_view subject_line) {
  return Fitted(After(subject_line, kSubjectTag), 30, 76);
}

std::string SubjectColumnFromTitle(uint16_t response, std::string_view title) {
  return (response == 0 ? ">>  " : "Re :") + std::string(title);
}

std::string ResponseRowText(uint16_t response, std::string_view handle,
                            std::string_view subject_column) {
  char number[16];
  std::snprintf(number, sizeof number, " %5u ", static_cast<unsigned>(response));
  return Row(number + HandleField(handle) + " " + std::string(subject_column));
}

}  // namespace tavi
