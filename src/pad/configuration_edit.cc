#include "pad/configuration_edit.h"

#include "pad/article_files.h"
#include "pad/locale_edit.h"
#include "platform/utf8_text.h"
#include "process/edit_step.h"
#include "process/file_command.h"

namespace tavi {
namespace {

bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// False when the command was stopped by a signal.
bool RunConfigCommand(const CommandRunner& runner, const std::string& file) {
  return !StoppedBySignal(
      RunCommandsSwapped(runner, FileCommand(runner.settings.config, file), kShowFailureToRun));
}

}  // namespace

bool EditConfiguration(Screen& screen, const CommandRunner& runner) {
  platform::Env& env = runner.env;
  const std::string path = runner.paths.config_file;
  const std::string bytes = ReadWholeFile(env, path, "rb");
  // Read as the configuration reader reads it: well-formed UTF-8 with more
  // than ASCII in it is UTF-8, and ASCII is the same in both.
  if (!IsAscii(bytes) && platform::IsUtf8(bytes)) {
    bool had_archive = env.HasArchive(path);
    env.ClearArchive(path);
    RunConfigCommand(runner, path);
    bool changed = WrittenSinceCleared(env, path) && ReadWholeFile(env, path, "rb") != bytes;
    if (!changed && had_archive) env.SetArchive(path);
    return changed;
  }
  return EditShiftJisFile(screen, path, EditCopyPath(runner.settings, path),
                          [&](const std::string& file) { return RunConfigCommand(runner, file); });
}

}  // namespace tavi
