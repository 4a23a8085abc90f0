#include "startup/scan_command.h"

#include <cstdio>

#include "base/file_services.h"
#include "logindex/scan_display.h"
#include "logindex/scanner.h"
#include "startup/net_control.h"

namespace tavi {

std::string ScanSummary(const logindex::LogIndex& index) {
  char text[160];
  std::snprintf(text, sizeof text,
                "%zu articles, %zu mails, %zu topics, %zu boards, %zu logs, %zu new articles\n",
                index.article_count(), index.mail_count(), index.topic_count(),
                index.boards().size(), index.log_files().size(), index.NewArticleCount());
  return text;
}

void RunScanCommand(App& app, std::string_view netid) {
  {
    // One opening of the configuration file serves both of its readings.
    File config = OpenFile(app.env, app.paths.config_file, "rt");
    ReadGlobalSettings(app, config);
    PrepareNet(app, netid, config);
  }
  logindex::SilentScanDisplay display;
  logindex::Scan(app, app.log_index, display);
  app.env.WriteOutput(ScanSummary(app.log_index));
}

}  // namespace tavi
