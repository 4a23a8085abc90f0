#include "views/hit_rows.h"

#include <algorithm>

#include "screen/display_width.h"
#include "sjis/sjis.h"

namespace tavi {
namespace {

// Columns: where 0-8, number 9-17, writer 18-30, title 31-49, line 50-73.
constexpr int kNumberColumn = 9;
constexpr int kWriterColumn = 18;
constexpr int kTitleColumn = 31;
constexpr int kLineColumn = 50;
constexpr int kRowEnd = 74;
// A match further along the line than kShiftColumns is shown with the
// kLeadColumns before it.
constexpr int kShiftColumns = 12;
constexpr int kLeadColumns = 6;

// Appends `text` cut to end before `limit` and padded to it, with a blank
// column before the next field.
void AppendField(std::string& row, std::string_view text, int limit) {
  const int column = static_cast<int>(row.size());
  std::string field(text);
  CutToWidth(field, column, limit - 1);
  row += field;
  PadToWidth(row, 0, limit);
}

// A byte that PutText would show as something other than one plain cell.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// The text with its single control bytes for which `blank` holds made
// blanks, byte for byte (so widths and cuts stay where they were).
template <typename Blank>
std::string BlankControls(std::string_view text, Blank blank) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t n = sjis::CharLength(text, i);
    if (n == 1 && IsControl(static_cast<unsigned char>(text[i])) && blank(text[i])) {
      plain += ' ';
    } else {
      plain.append(text, i, n);
    }
    i += n;
  }
  return plain;
}

std::string Plain(std::string_view text) {
  return BlankControls(text, [](char) { return true; });
}

// The matching line as the reader shows it: each control byte stays, for
// PutText to draw as the display code the pager draws it with (one cell,
// never acted on). A TAB would spread over the next columns and a NUL would
// end the row, so those two are blanks.
std::string AsCaptured(std::string_view line, int column, int limit) {
  // Cut with every control byte a blank, so a CR, LF or 1Ah inside the
  // line is one column like any other byte and does not end it.
  std::string plain = Plain(line);
  CutToWidth(plain, column, limit);
  return BlankControls(line.substr(0, plain.size()),
                       [](char c) { return c == '\t' || c == '\0'; });
}

}  // namespace

std::string ArticleNumber(unsigned note, unsigned response) {
  std::string number = std::to_string(note);
  if (response != 0) number += "." + std::to_string(response);
  return number;
}

std::string HitRowText(const HitRowFields& f) {
  std::string row;
  AppendField(row, Plain(f.where), kNumberColumn);
  AppendField(row, Plain(f.number), kWriterColumn);
  AppendField(row, Plain(f.writer), kTitleColumn);
  AppendField(row, Plain(f.title), kLineColumn);
  // The line from its start, or from the character kLeadColumns columns
  // (one column a byte) before a match further along, never from a trail
  // byte.
  size_t match = std::min(f.match, f.line.size());
  size_t from = 0;
  for (size_t i = 0; match > kShiftColumns && i < match; i += sjis::CharLength(f.line, i)) {
    if (match - i <= static_cast<size_t>(kLeadColumns)) {
      from = i;
      break;
    }
  }
  row += AsCaptured(f.line.substr(from), kLineColumn, kRowEnd);
  return row;
}

}  // namespace tavi
