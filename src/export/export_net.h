// The export of a net to mbox files that every mail program reads: each
// article, mail and topic as one UTF-8 message with its text as the reader
// shows it, and the responses of a note threaded under its base note.
#ifndef TAVI_EXPORT_EXPORT_NET_H_
#define TAVI_EXPORT_EXPORT_NET_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "export/export_file_names.h"
#include "views/view_parts.h"

namespace tavi {

struct ExportCounts {
  size_t articles = 0;
  size_t mails = 0;
  size_t topics = 0;
  size_t files = 0;
  size_t replaced = 0;  // byte sequences that became U+FFFD
  size_t as_captured = 0;  // records the reader refuses, written as captured
};

inline constexpr std::string_view kWaitingForExport =
    "別の tavi がこのネットを同じディレクトリに書き出し中です。終わるまで待ちます";

// Writes every board of the board table (a board without articles gives an
// empty file), the mails and the topics of the net in `views` (its index,
// after a scan) into the directory `dir`; each file replaces the one of an
// earlier run only once it is complete, and the temporaries of runs that
// were killed are removed first. Boards whose names come to one file name on
// disk get numbered names. Two exports of one net into one directory run one
// after the other. Texts are converted from CP932 to UTF-8. An article or
// mail the reader refuses is written as captured and named on the standard error
// stream. The progress goes there too when it is a terminal. Every other
// failure is fatal.
ExportCounts ExportNet(const ViewParts& views, std::string_view dir);

// "<a> articles, <m> mails, <t> topics exported to <f> files in <dir>,
// <r> byte sequences replaced by U+FFFD", and when there were any,
// ", <k> records exported as captured"
std::string ExportSummary(const ExportCounts& counts, std::string_view dir);

}  // namespace tavi

#endif  // TAVI_EXPORT_EXPORT_NET_H_
