// The row texts of the note list and the response list, made from the lines
// read back from the capture log, and the lists' column headers. A row is at
// most 79 bytes, so it fits the list's 80-byte row with its NUL.
#ifndef TAVI_RECORD_LIST_ROWS_H_
#define TAVI_RECORD_LIST_ROWS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavi {

inline constexpr size_t kListRowBytes = 80;

inline constexpr std::string_view kNoteListHeader = "Num___ Res__ Openner____________ Title________";
inline constexpr std::string_view kResponseListHeader = "Res___ Author_____________ Subject________";

// The author line of a note whose base note was not captured.
inline constexpr std::string_view kUnknownAuthorLine = "(不明)";

// The header line that carries the author: "Lines" on a net whose headers
// have the "Lines" form (`header style`), else "Bytes".
std::string_view AuthorLinePrefix(bool header_style);

// Note list. The title field is the text after "Title:" of the log's
// "Title:" line, cut and padded to 41 columns (its leading space kept).
std::string NoteTitleField(std::string_view title_line);
// "%c%5u %5u %19s %s": '%' for a closed note, the note number, the response
// count, "(handle)" right-aligned in 19 columns, the title field.
std::string NoteRowText(uint16_t note_status, uint16_t note, uint16_t response_count,
                        std::string_view handle, std::string_view title_field);

// Response list. The title is the text after "Title:" without leading
// spaces, cut and padded to 42 columns.
std::string ResponseTitle(std::string_view title_line);
// The line after the title line gives the subject when it is a "Subject: "
// line: its text, cut and padded to 46 columns.
bool IsSubjectLine(std::string_view line);
std::string SubjectColumn(std::string_view subject_line);
// Without a subject line: "Re :" and the title for a response, ">>  " and
// the title for the base note.
std::string SubjectColumnFromTitle(uint16_t response, std::string_view title);
// " %5u %19s %s": the response number, "(handle)" right-aligned in 19
// columns, the subject column.
std::string ResponseRowText(uint16_t response, std::string_view handle,
                            std::string_view subject_column);

}  // namespace tavi

#endif  // TAVI_RECORD_LIST_ROWS_H_
