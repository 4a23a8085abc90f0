// tavi --export NETID DIR: the scan of tavi --scan, then the net's articles,
// mails and topics written to mbox files in DIR, without a screen.
#ifndef TAVI_STARTUP_EXPORT_COMMAND_H_
#define TAVI_STARTUP_EXPORT_COMMAND_H_

#include <string_view>

#include "startup/app.h"

namespace tavi {

// Scans the net as RunScanCommand does and prints its summary line, then
// exports the net into `dir` and prints the export's summary line, both on
// the standard output. An argument that is not a net of the configuration,
// or a `dir` that is not a directory or is the net's log directory, ends the
// program before anything is scanned or written.
void RunExportCommand(App& app, std::string_view netid, std::string_view dir);

}  // namespace tavi

#endif  // TAVI_STARTUP_EXPORT_COMMAND_H_
