/*
 * Binds CommonCommand to this App and gives the file selector the same handler.
 */
#include "startup/app.h"

#include "startup/common_command.h"

namespace tavi {

App::App(platform::Env& e) : env(e) {
  common_command = [this](Command command) { CommonCommand(*this, command); };
  filer.services.common_command = common_command;
}

}  // namespace tavi
