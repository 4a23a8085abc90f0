// The export of a net to mbox files that every mail program reads: each
// article, mail and topic as one UTF-8 message with its text as the reader
// shows it, and the responses of a note threaded under its base note.
#ifndef TAVI_EXPORT_EXPORT_NET_H_
#define TAVI_EXPORT_EXPORT_NET_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "views/view_parts.h"

namespace tavi {

struct ExportCounts {
  size_t articles = 0;
  size_t mails = 0;
  size_t topics = 0;
  size_t files = 0;
  size_t replaced = 0;  // byte sequences that became U+FFFD
};

// The files of a net in the export directory: "NETID-board-NAME.mbox" for
// each board, "NETID-mail.mbox" and "NETID-topic.mbox". A byte of the name
// that may not stand in a file name ('/', a control byte, and '%') is
// written "%XX".
std::string BoardFileName(std::string_view netid, std::string_view board);
std::string MailFileName(std::string_view netid);
std::string TopicFileName(std::string_view netid);

// The lock of a net's export into a directory: "." + NETID + "-export.lck".
std::string ExportLockName(std::string_view netid);
inline constexpr std::string_view kWaitingForExport =
    "別の tavi がこのネットを同じディレクトリに書き出し中です。終わるまで待ちます";

// Writes every board of the board table (a board without articles gives an
// empty file), the mails and the topics of the net in `views` (its index,
// after a scan) into the directory `dir`; each file replaces the one of an
// earlier run only once it is complete. Two exports of one net into one
// directory run one after the other. Texts are converted from CP932 to
// UTF-8. The progress goes to the standard error stream when it is a
// terminal. Every failure is fatal.
ExportCounts ExportNet(const ViewParts& views, std::string_view dir);

// "<a> articles, <m> mails, <t> topics exported to <f> files in <dir>,
// <r> byte sequences replaced by U+FFFD"
std::string ExportSummary(const ExportCounts& counts, std::string_view dir);

}  // namespace tavi

#endif  // TAVI_EXPORT_EXPORT_NET_H_
