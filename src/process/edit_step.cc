/*
 * Runs the editor as a command and judges the result by its exit status first, then by the file's
 * archive attribute.
 */
#include "process/edit_step.h"

#include "process/file_command.h"

namespace tavi {

bool WrittenSinceCleared(platform::Env& env, std::string_view path) {
  auto info = env.Stat(path);
  return info && !info->read_only && !info->is_directory && env.HasArchive(path);
}

bool StoppedBySignal(const ChainResult& run) {
  // Status 143, 128 plus SIGTERM's 15, counts; 128 itself does not.
  return run.run && run.child.started && run.child.status > 128;
}

EditOutcome Edit(const CommandRunner& runner, platform::Fep& fep, std::string_view path_in) {
  const std::string path(path_in);
  bool switch_fep = (runner.settings.fepcontrol & 2) != 0;
  if (switch_fep) fep.On();
  ChainResult run = RunCommandsSwapped(runner, FileCommand(runner.settings.editor, path),
                                       kShowFailureToRun);
  if (switch_fep) fep.Off();
  // Comes before the attribute check because an editor killed mid-write may already have set it.
  if (StoppedBySignal(run)) return {false, true};
  return {WrittenSinceCleared(runner.env, path), false};
}

}  // namespace tavi
