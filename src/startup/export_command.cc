#include "startup/export_command.h"

#include <string>

#include "base/exit_program.h"
#include "platform/printable_text.h"
#include "export/export_net.h"
#include "startup/scan_command.h"

namespace tavi {

namespace {

// The files in the net's log directory would be listed by every scan, and
// one whose board name holds ".log" taken for a capture log.
bool IsLogDirectory(platform::Env& env, const platform::FileInfo& dir, const Settings& settings) {
  auto logs = env.Stat(settings.logdir);
  return logs && logs->is_directory && logs->device == dir.device && logs->inode == dir.inode;
}

}  // namespace

void RunExportCommand(App& app, std::string_view netid, std::string_view dir) {
  PrepareNamedNet(app, netid);
  auto info = app.env.Stat(dir);
  // A missing directory is made, with the ones above it, as tools that
  // write their output somewhere do.
  if (!info && app.env.MakeDirectories(dir, false)) info = app.env.Stat(dir);
  if (!info) ExitProgram(std::string(dir) + " が作れません");
  if (!info->is_directory) ExitProgram(std::string(dir) + " はディレクトリではありません");
  if (IsLogDirectory(app.env, *info, app.settings)) {
    ExitProgram(std::string(dir) + " はログのディレクトリなので書き出せません");
  }
  ScanPreparedNet(app);
  app.env.WriteOutput(ScanSummary(app.log_index));
  ExportCounts counts = ExportNet(app.views, dir);
  // The directory is named as it was given: its control bytes in caret form.
  app.env.WriteOutput(platform::PrintableText(ExportSummary(counts, dir), "\n"));
}

}  // namespace tavi
