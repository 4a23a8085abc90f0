#include "startup/export_command.h"

#include <string>

#include "base/exit_program.h"
#include "export/export_net.h"
#include "startup/scan_command.h"

namespace tavi {

void RunExportCommand(App& app, std::string_view netid, std::string_view dir) {
  PrepareNamedNet(app, netid);
  if (!app.env.IsDirectory(dir)) ExitProgram(std::string(dir) + " はディレクトリではありません");
  ScanPreparedNet(app);
  app.env.WriteOutput(ScanSummary(app.log_index));
  ExportCounts counts = ExportNet(app.views, dir);
  app.env.WriteOutput(ExportSummary(counts, dir));
}

}  // namespace tavi
