/*
 * Picks the user's editor from the environment and overwrites two settings with it, so it has to
 * run before the configuration file is read.
 */
#include "config/program_defaults.h"

#include "platform/environment.h"

namespace tavi {

void ApplyProgramDefaults(Settings& settings, const std::vector<std::string>& environment) {
  std::string editor = "vi";
  for (const char* name : {"VISUAL", "EDITOR"}) {
    auto value = platform::FindEnvironmentValue(environment, name);
    if (value && !value->empty()) {
      editor = *value;
      break;
    }
  }
  settings.editor = editor;
  settings.config = editor + " (file)";
}

}  // namespace tavi
