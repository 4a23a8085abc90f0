#include "startup/net_control.h"

#include "config/key_table.h"
#include "config/nets.h"
#include "startup/exit_program.h"

namespace tavi {

void RunNet(App& app, std::string_view argument) {
  OpenNet(app, argument);
  CloseNet(app);
}

void CheckCapacities(const Settings& s) {
  // The tables were sized for 64 KiB segments: 81-byte pager lines and 4-byte
  // references.
  if (s.viewlinemax < 10) ExitProgram("viewlinemax が小さすぎます");
  if (s.viewlinemax * 81 >= 65535) ExitProgram("viewlinemax が大きすぎます");
  if (s.logmax * 4 >= 65535) ExitProgram("logmax が大きすぎます");
  if (s.mailmax * 4 >= 65535) ExitProgram("mailmax が大きすぎます");
  if (s.topicmax * 4 >= 65535) ExitProgram("topicmax が大きすぎます");
  if (s.logmax + s.mailmax + s.topicmax > 65535) {
    ExitProgram("logmax + mailmax + topicmax が大きすぎます");
  }
}

void OpenNet(App& app, std::string_view argument) {
  ReadNetSettings(app, argument);
  CheckCapacities(app.settings);
}

void CloseNet(App& app) { ResetSettings(app); }

}  // namespace tavi
