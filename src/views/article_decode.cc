#include "views/article_decode.h"

#include <optional>
#include <string>

#include "pager/decode_command.h"
#include "process/run_commands.h"
#include "screen/keyboard.h"
#include "screen/popups.h"
#include "screen/screen.h"
#include "views/article_copy.h"

namespace tavi {

void DecodeArticle(ViewParts& parts, size_t article) {
  DecodeText(parts, [&](const ArticleCopy& copy) { return ArticleCopyText(parts, article, copy); });
}

void DecodeText(ViewParts& parts, const std::function<std::string(const ArticleCopy&)>& copy_text) {
  Screen& screen = parts.screen;
  const Settings& s = screen.settings;
  platform::Env& env = screen.env;
  std::string previous = env.CurrentDirectory();
  // The decoder runs in another directory: a copy named relative to this
  // one is handed over by its full path.
  std::string copy_path = s.edit_file;
  if (!copy_path.empty() && copy_path[0] != '/') {
    copy_path = previous + (previous.ends_with('/') ? "" : "/") + copy_path;
  }
  std::optional<std::string> command =
      DecodeCommandLine(parts.pager.block.kind, s.anotherdecoder, copy_path);
  if (!command) return;

  ShowReading(screen);
  ArticleCopy copy;
  copy.plain_decoded_names = true;
  WriteCopyFile(env, copy_path, "wtx", copy_text(copy));
  ClearReadingMark(screen);

  // A decoder run anywhere else would write its files where the user did
  // not ask for them.
  if (!s.decdir.empty() && !env.ChangeDirectory(s.decdir)) {
    env.Remove(copy_path);
    MessageLine(screen, s.decdir + " がオープンできません");
    WaitKey(screen);
    return;
  }
  // The decoder's messages stay in view with the prompt under them until a
  // key is pressed: the console the decoder wrote to is the user's terminal.
  RunCommandsSwappedThenPrompt(parts.commands, *command, "\n" + std::string(kPressAnyKey));
  env.ChangeDirectory(previous);
  env.Remove(copy_path);
}

}  // namespace tavi
