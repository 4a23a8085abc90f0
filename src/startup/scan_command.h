// tavi --scan NETID: the scan of opening a net, without a screen, for
// indexing from scripts and schedulers.
#ifndef TAVI_STARTUP_SCAN_COMMAND_H_
#define TAVI_STARTUP_SCAN_COMMAND_H_

#include <string>
#include <string_view>

#include "startup/app.h"

namespace tavi {

// Reads the configuration, applies the net's section, scans its logs and
// saves the index exactly as opening the net does, then writes one summary
// line to the standard output. Failures end the program as usual; so does an
// argument that is not the id of a net in the configuration.
void RunScanCommand(App& app, std::string_view netid);

// The two steps of RunScanCommand before its summary, for the commands that
// scan a net first. Reads the configuration and applies the net's section;
// an argument that is not the id of a net in the configuration ends the
// program.
void PrepareNamedNet(App& app, std::string_view netid);
// Scans the prepared net's logs and saves its index, showing nothing.
void ScanPreparedNet(App& app);

// "<a> articles, <m> mails, <t> topics, <b> boards, <l> logs, <n> new articles"
std::string ScanSummary(const logindex::LogIndex& index);

}  // namespace tavi

#endif  // TAVI_STARTUP_SCAN_COMMAND_H_
