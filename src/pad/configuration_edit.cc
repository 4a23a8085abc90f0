/*
 * Runs the `config` command on the configuration file and detects a save by the archive attribute,
 * cleared just before the command starts.
 */
#include "pad/configuration_edit.h"

#include "pad/edit_step.h"
#include "pad/file_command.h"

namespace tavi {

bool EditConfiguration(const CommandRunner& runner) {
  platform::Env& env = runner.env;
  const std::string path = runner.paths.config_file;
  bool had_archive = env.HasArchive(path);
  env.ClearArchive(path);
  RunCommandsSwapped(runner, FileCommand(runner.settings.config, path),
                     kShowFailureToRun);
  bool changed = WrittenSinceCleared(env, path);
  // Without a save, a file that had the attribute gets it back; after a save it is already set.
  if (!changed && had_archive) env.SetArchive(path);
  return changed;
}

}  // namespace tavi
