/*
 * Collects the expanded signature in memory and appends it to the edit file in one write.
 */
#include "pad/signature.h"

#include "base/file_services.h"
#include "pad/template_expander.h"

namespace tavi {

void AppendSignature(platform::Env& env, const Settings& settings, LineBuffer& line,
                     const platform::DateTime& now) {
  std::optional<File> signature = File::TryOpen(env, settings.signname, "rt");
  // Leaving before the edit file is opened matters, since append mode would create a missing one.
  if (!signature) return;
  File edit = OpenFile(env, settings.edit_file, "at");
  std::string text;
  while (ReadLine(*signature, line)) {
    text += ExpandTimeVariables(line.view(), now);
    // ReadLine gives the line without its end, so the break is put back here; the text mode file
    // makes CR LF of it.
    text += '\n';
  }
  WriteBlock(text.data(), 1, text.size(), edit);
}

}  // namespace tavi
