// tavi --search NETID PATTERN...: the scan of tavi --scan, then every line
// of the net's articles, mails and topics that holds a match, for scripts
// and the shell, without a screen.
#ifndef TAVI_STARTUP_SEARCH_COMMAND_H_
#define TAVI_STARTUP_SEARCH_COMMAND_H_

#include <string>
#include <string_view>

#include "startup/app.h"
#include "views/record_search.h"

namespace tavi {

// Scans the net as RunScanCommand does (its lock, its progress on a
// terminal, no summary), then searches every article, mail and topic for
// `pattern` (Shift-JIS, its words separated by blanks) and writes one line
// per matching line of each hit on the standard output, in the search's
// order (that of the logs). True when anything
// was found. Failures end the program as usual.
bool RunSearchCommand(App& app, std::string_view netid, std::string_view pattern);

// "BOARD:NOTE: " or "BOARD:NOTE.RESPONSE: " for an article, "mail:N: " (N
// as the mail list numbers mails) and "topic:N: " (the topic's own number,
// as the topic list shows it).
std::string HitPlace(const logindex::LogIndex& index, const RecordRef& record);

// A line as printed: a control byte as its caret form ("^[" for ESC, "^?"
// for DEL), which the terminal shows as the screen shows the byte, as a
// mark, and never acts on; a TAB stays a TAB.
std::string PrintableLine(std::string_view line);

}  // namespace tavi

#endif  // TAVI_STARTUP_SEARCH_COMMAND_H_
