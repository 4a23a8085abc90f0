#include "startup/scan_command.h"

#include <cstdio>
#include <optional>

#include "base/exit_program.h"
#include "base/file_services.h"
#include "platform/printable_text.h"
#include "config/config_file.h"
#include "config/nets.h"
#include "logindex/error_stream_scan_display.h"
#include "logindex/log_names.h"
#include "logindex/scan_display.h"
#include "logindex/scanner.h"
#include "sjis/sjis.h"
#include "startup/net_control.h"

namespace tavi {
namespace {

// --scan indexes a net of the configuration. Opening a net takes any
// argument (a log file; with no section matched, the global settings on one
// file), which here would scan a stray log or nothing and report success.
void CheckNetNamed(App& app, std::string_view argument) {
  const Settings& s = app.settings;
  std::string lowered = sjis::Lowered(argument);
  if (!s.single_file_mode && s.netid == lowered) return;
  ConfigReading reading{app.env, app.paths, app.settings, app.line};
  for (const NetEntry& net : ListNets(reading)) {
    // Its section is there, but a net whose id begins the argument took it.
    if (sjis::Lowered(net.netid) == lowered) {
      ExitProgram("ネット " + std::string(argument) + " は netid " + s.netid +
                  " に先頭が一致するため開けません");
    }
  }
  NetNotRegistered(app, argument);
}

}  // namespace

std::string ScanSummary(const logindex::LogIndex& index) {
  char text[160];
  std::snprintf(text, sizeof text,
                "%zu articles, %zu mails, %zu topics, %zu boards, %zu logs, %zu new articles\n",
                index.article_count(), index.mail_count(), index.topic_count(),
                index.boards().size(), index.log_files().size(), index.NewArticleCount());
  return text;
}

void PrepareNamedNet(App& app, std::string_view netid) {
  {
    // One opening of the configuration file serves both of its readings.
    File config = OpenConfigFile(app.env, app.paths.config_file);
    ReadGlobalSettings(app, config);
    PrepareNet(app, netid, config);
  }
  CheckNetNamed(app, netid);
}

void ScanPreparedNet(App& app) {
  // Someone watching a terminal is told how far a long scan is; a scheduled
  // run's output stays the summary alone.
  logindex::SilentScanDisplay silent;
  std::optional<logindex::ErrorStreamScanDisplay> progress;
  if (app.env.ErrorIsTerminal()) progress.emplace(app.env);
  logindex::ScanDisplay& display = progress ? *progress : silent;
  logindex::Scan(app.env, app.settings, app.log_index, display);
}

namespace {

// A scan that found no log says where it looked and what it takes.
std::string NoLogsNote(const Settings& settings) {
  return NoLogsHeading(settings) + "\n" + logindex::LogNamingRule(settings.netid) + "\n";
}

}  // namespace

void RunScanCommand(App& app, std::string_view netid) {
  PrepareNamedNet(app, netid);
  ScanPreparedNet(app);
  app.env.WriteOutput(ScanSummary(app.log_index));
  if (app.log_index.log_files().empty()) app.env.WriteError(platform::PrintableText(NoLogsNote(app.settings), "\n"));
}

}  // namespace tavi
