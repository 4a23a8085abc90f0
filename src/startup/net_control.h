// Running one net: opening it, its main menu, closing it.
#ifndef TAVI_STARTUP_NET_CONTROL_H_
#define TAVI_STARTUP_NET_CONTROL_H_

#include <string>
#include <string_view>

#include "base/file_services.h"
#include "startup/app.h"

namespace tavi {

// Opens the net named by `argument` (a net id or a log file), runs its main
// menu and closes it.
void RunNet(App& app, std::string_view argument);
// The part of opening a net that `tavi --scan` shares before its scan: the
// net's settings applied, its capacities tested, its index tables taken.
void PrepareNet(App& app, std::string_view argument);
// The same with the net's section read from the configuration file already
// open (see ReadNetSettings).
void PrepareNet(App& app, std::string_view argument, File& config);
// "ログがみつかりません。読んだディレクトリ: LOGDIR": the first line of what
// a scan that found no log says, on the screen and from --scan.
std::string NoLogsHeading(const Settings& settings);
// Says that the scan found no log: the directory read and the names taken;
// a key dismisses it.
void ShowNoLogs(Screen& screen, const Settings& settings);
// Ends the program when the argument opened neither a net of the
// configuration nor an existing log file.
void CheckNetArgument(App& app, std::string_view argument);
// "ネット ARGUMENT は CONFIG に登録されていません": what a net argument that
// names no net of the configuration ends the program with.
[[noreturn]] void NetNotRegistered(App& app, std::string_view argument);
// PrepareNet, its argument checked, the scan on the screen, then the keys typed meanwhile dropped.
void OpenNet(App& app, std::string_view argument);
// Ends the program when a capacity setting is out of its range.
void CheckCapacities(const Settings& settings);
// Releases what the net held and goes back to the global settings.
void CloseNet(App& app);
// The net closed and opened again (after its configuration changed).
void ReopenNet(App& app);

// Every setting back to its default and the global section read again
// (ResetSettings), with what the screen keeps of the settings: its last row
// read again first and the banner's colour back to `signalsafe` after.
void ReadGlobalSettings(App& app);
// The same from the configuration file already open at its start.
void ReadGlobalSettings(App& app, File& config);

}  // namespace tavi

#endif  // TAVI_STARTUP_NET_CONTROL_H_
