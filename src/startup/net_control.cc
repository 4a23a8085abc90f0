#include "startup/net_control.h"

#include <optional>

#include "base/exit_program.h"
#include "base/memory_services.h"
#include "config/config_file.h"
#include "config/config_reader.h"
#include "config/key_table.h"
#include "config/nets.h"
#include "logindex/log_names.h"
#include "logindex/scanner.h"
#include "pad/pad_check.h"
#include "pad/pad_writer.h"
#include "pager/pager_buffer_size.h"
#include "record/end_of_article.h"
#include "screen/display_width.h"
#include "screen/keyboard.h"
#include "screen/popups.h"
#include "screen/screen.h"
#include "startup/main_menu.h"
#include "startup/screen_scan_display.h"

namespace tavi {
namespace {

// The widest line a message box holds on the 80-column screen.
constexpr int kNoLogsWidth = 72;

}  // namespace

void RunNet(App& app, std::string_view argument) {
  app.net_argument = std::string(argument);
  OpenNet(app, app.net_argument);
  while (MainMenu(app) == MenuExit::kReopen) ReopenNet(app);
  CloseNet(app);
}

void ReopenNet(App& app) {
  const std::string argument = app.net_argument;
  CloseNet(app);
  OpenNet(app, argument);
}

void CheckCapacities(const Settings& s) {
  // The tables were sized for 64 KiB segments: 81-byte pager lines and 4-byte
  // references.
  if (s.viewlinemax < 10) ExitProgram("viewlinemax が小さすぎます");
  // 809 lines need 809 * 81 = 65529 bytes and pass; 810 need 65610 and end the program.
  if (s.viewlinemax * 81 >= 65535) ExitProgram("viewlinemax が大きすぎます");
  if (s.logmax * 4 >= 65535) ExitProgram("logmax が大きすぎます");
  if (s.mailmax * 4 >= 65535) ExitProgram("mailmax が大きすぎます");
  if (s.topicmax * 4 >= 65535) ExitProgram("topicmax が大きすぎます");
  if (s.logmax + s.mailmax + s.topicmax > 65535) {
    ExitProgram("logmax + mailmax + topicmax が大きすぎます");
  }
}

void PrepareNet(App& app, std::string_view argument) {
  File config = OpenConfigFile(app.env, app.paths.config_file);
  PrepareNet(app, argument, config);
}

void PrepareNet(App& app, std::string_view argument, File& config) {
  ConfigReading reading{app.env, app.paths, app.settings, app.line};
  ReadNetSettings(reading, std::string(argument), config);
  // Must stand between its neighbours: the net's section can change the capacities, and the index
  // tables are allocated from them.
  CheckCapacities(app.settings);
  logindex::AllocateLogIndex(app.settings, app.log_index);
}

void CheckNetArgument(App& app, std::string_view argument) {
  const Settings& s = app.settings;
  if (!s.single_file_mode) return;
  // A file of that name (in the matched net's logdir when the argument has
  // no directory) is opened in single-file mode; anything else is a net id
  // mistyped, which would open an empty net without a word.
  if (std::optional<platform::FileInfo> info = app.env.Stat(s.logdir + s.logname);
      info && !info->is_directory) {
    return;
  }
  NetNotRegistered(app, argument);
}

void NetNotRegistered(App& app, std::string_view argument) {
  ExitProgram("ネット " + std::string(argument) + " は " +
              PathForUser(app.env, app.paths.config_file) + " に登録されていません");
}

std::string NoLogsHeading(const Settings& settings) {
  return "ログがみつかりません。読んだディレクトリ: " +
         (settings.logdir.empty() ? std::string("./") : settings.logdir);
}

void ShowNoLogs(Screen& screen, const Settings& settings) {
  std::string dir = NoLogsHeading(settings);
  CutToWidth(dir, 0, kNoLogsWidth);
  std::vector<std::string> lines = logindex::LogNamingRuleLines(settings.netid);
  SetPopupLines(screen, {dir, lines[0], lines[1], lines[2]});
  MessageBox(screen, 0, 4);
  WaitKey(screen);
}

void OpenNet(App& app, std::string_view argument) {
  PrepareNet(app, argument);
  CheckNetArgument(app, argument);
  // The pager's buffer is taken by the opening alone: a scan from the
  // command line never shows a log.
  app.pager.lines = AllocateParagraphs(PagerParagraphs(app.settings.viewlinemax));
  app.pager.capacity = app.settings.viewlinemax;
  // Only now is the screen needed: the errors above are reported without it.
  ScreenScanDisplay display(app.screen);
  logindex::Scan(app.env, app.settings, app.log_index, display);
  FlushKeys(app.screen);
  if (app.log_index.log_files().empty()) ShowNoLogs(app.screen, app.settings);
  CaptureLineTests tests = ScannerLineTests(app.settings);
  PadCheck(app.screen, app.pager, app.common_command,
           [&tests](std::string_view earlier, std::string_view later) {
             return EndsArticle(earlier, later, tests);
           });
}

void CloseNet(App& app) {
  FlushPad(app.pad);
  app.log_index.Release();
  ReleaseParagraphs(app.pager.lines);
  app.pager.capacity = 0;
  InvalidateList(app.list);
  // The reading positions index the records released above, so they start afresh with the next
  // net.
  app.reading = ReadingState{};
  ReadGlobalSettings(app);
}

void ReadGlobalSettings(App& app) {
  File config = OpenConfigFile(app.env, app.paths.config_file);
  ReadGlobalSettings(app, config);
}

void ReadGlobalSettings(App& app, File& config) {
  ReadLastRow(app.screen);
  ConfigReading reading{app.env, app.paths, app.settings, app.line};
  ResetSettings(reading, config);
  // A copy, so it has to follow the reset to pick up the new value.
  app.screen_state.status_attribute = app.settings.signalsafe;
}

}  // namespace tavi
