#include "pad/configuration_edit.h"

#include "pad/file_command.h"

namespace tavi {

bool EditConfiguration(const CommandRunner& runner) {
  platform::Env& env = runner.env;
  const std::string path = runner.paths.config_file;
  bool had_archive = env.HasArchive(path);
  env.ClearArchive(path);
  RunCommandsSwapped(runner, FileCommand(runner.settings.config, path));
  // Saved means: written since the bit was cleared, and nothing but that.
  auto info = env.Stat(path);
  bool changed = info && !info->read_only && !info->is_directory && env.HasArchive(path);
  if (!changed && had_archive) env.SetArchive(path);
  return changed;
}

}  // namespace tavi
