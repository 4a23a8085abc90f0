// The header and text lines of the pad's command records, in the exact form
// the macro system reads. Every writer builds its record with these and hands
// it to the PadWriter. Boards and ids are Shift-JIS names as they stand in the
// index; numbers are written in decimal.
#ifndef TAVI_PAD_PAD_RECORDS_H_
#define TAVI_PAD_PAD_RECORDS_H_

#include <string>
#include <string_view>

namespace tavi {

// Headers. Most begin with an empty line, which the macro system expects
// between records.
std::string BaseNoteHeader(std::string_view board);  // "*W"
// "*R" on a net whose headers carry a reply-to number.
std::string ResponseHeader(std::string_view board, unsigned note, int reply_to);
// "*R" on a net without reply-to numbers.
std::string ResponseHeader(std::string_view board, unsigned note);
// "*RF": the response names its note by the note's title.
std::string TitledResponseHeader(std::string_view board, std::string_view note_title);
std::string CloseHeader(std::string_view board);    // "*C"
std::string DeleteHeader(std::string_view board);   // "*K"
std::string ReadAllHeader(std::string_view board);  // "*RD", no empty line first
std::string MailHeader(std::string_view id);        // "*M"
std::string FileMailHeader(std::string_view id);    // "*B"

inline constexpr std::string_view kHandleHeader = "\n*HA\n";
inline constexpr std::string_view kHandleHeader3m = "*HD\n";  // the 3m_auto form
inline constexpr std::string_view kMemoHeader = "\n*MEMO\n";
inline constexpr std::string_view kProfileHeader = "\n*PR\n";
inline constexpr std::string_view kTopicHeader = "\n*N\n";     // KTXmmm
inline constexpr std::string_view kTopicHeaderCct = "\n*TP\n";  // cctmmm

// Text lines (the PadWriter adds the final line end).
std::string CloseText(unsigned note);
std::string DeleteText(unsigned note, unsigned response);
// The note number, a space and the file name the macro system saves into
// (the name may be empty).
std::string ReadAllText(unsigned note, std::string_view file_name);
// The file's name without its directory, then its full path.
std::string FileMailText(std::string_view name, std::string_view path);

}  // namespace tavi

#endif  // TAVI_PAD_PAD_RECORDS_H_
