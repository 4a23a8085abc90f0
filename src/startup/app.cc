#include "startup/app.h"

#include "startup/common_command.h"

namespace tavi {

App::App(platform::Env& e) : env(e) {
  filer.services.common_command = [this](Command command) { CommonCommand(*this, command); };
}

}  // namespace tavi
