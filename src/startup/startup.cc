#include "startup/startup.h"

#include "startup/app.h"
#include "startup/exit_program.h"
#include "startup/options.h"

namespace tavi {

int RunProgram(platform::Env& env, const std::vector<std::string>& args) {
  OptionResult options = ParseOptions(args);
  if (options.output) {
    env.WriteError(*options.output);
    return options.exit_code;
  }
  App app(env);
  app.flags = options.line.flags;
  try {
    ExitProgram("");
  } catch (const ProgramExit& exit) {
    if (exit.message.empty()) return 0;
    env.WriteError(exit.message + "\n");
    return 1;
  }
}

}  // namespace tavi
