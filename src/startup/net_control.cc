#include "startup/net_control.h"

#include "config/key_table.h"
#include "config/nets.h"

namespace tavi {

void RunNet(App& app, std::string_view argument) {
  OpenNet(app, argument);
  CloseNet(app);
}

void OpenNet(App& app, std::string_view argument) { ReadNetSettings(app, argument); }

void CloseNet(App& app) { ResetSettings(app); }

}  // namespace tavi
