// The names of an export's files in the export directory, and what a name
// must be to be written there at all.
#ifndef TAVI_EXPORT_EXPORT_FILE_NAMES_H_
#define TAVI_EXPORT_EXPORT_FILE_NAMES_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace tavi {

// The longest file name the file system takes, in bytes of the locale.
inline constexpr size_t kLongestFileName = 255;

// "NETID-board-NAME.mbox" for each board, "NETID-mail.mbox" and
// "NETID-topic.mbox". A byte of the name that may not stand in a file name
// ('/', a control byte, and '%') is written "%XX". A board name too long for
// the file system once converted to the locale (and for the temporary
// written beside it) is cut at a character and followed by "~" and eight hex
// digits of its whole name, so that two long names that begin alike stay
// apart.
std::string BoardFileName(std::string_view netid, std::string_view board);
std::string MailFileName(std::string_view netid);
std::string TopicFileName(std::string_view netid);

// The name for the `n`th board (from 2) whose file name turned out to be
// one already written in this export: "NETID-board-NAME-n.mbox".
std::string NumberedFileName(std::string_view file_name, int n);

// The lock of a net's export into a directory: "." + NETID + "-export.lck".
std::string ExportLockName(std::string_view netid);

// Whether `name` is a temporary an export of the net leaves when it is
// killed: "." + one of its file names + "~" and six letters and digits.
bool IsExportTemporary(std::string_view netid, std::string_view name);

// The most bytes a Shift-JIS name can take in any locale's character set:
// one per ASCII byte, three per other character.
size_t LongestLocaleLength(std::string_view sjis);

}  // namespace tavi

#endif  // TAVI_EXPORT_EXPORT_FILE_NAMES_H_
