#include "pad/configuration_edit.h"

#include "pad/file_command.h"

namespace tavi {

bool EditConfiguration(App& app, ChildConsole& console) {
  const std::string path = app.paths.config_file;
  bool had_archive = app.env.HasArchive(path);
  app.env.ClearArchive(path);
  RunCommandsSwapped(app, console, FileCommand(app.settings.config, path));
  // Saved means: written since the bit was cleared, and nothing but that.
  auto info = app.env.Stat(path);
  bool changed = info && !info->read_only && !info->is_directory && app.env.HasArchive(path);
  if (!changed && had_archive) app.env.SetArchive(path);
  return changed;
}

}  // namespace tavi
