/*
 * Builds the formatted file in two steps that share it: FormatterStep creates it from the edit
 * file, then EncoderStep may append to it. A failing external program only shows a notice and the
 * writer goes on, while a file that cannot be opened or written ends the program with a message
 * naming the edit file.
 */
#include "pad/format_steps.h"

#include "base/exit_program.h"
#include "base/file_services.h"
#include "filer/select_file.h"
#include "pad/article_files.h"
#include "process/file_command.h"
#include "process/shell_quote.h"
#include "screen/keyboard.h"
#include "screen/popups.h"

namespace tavi {
namespace {

// Waits for a key so that the message can be read before the screen is used again.
void Notice(Screen& screen, std::string_view message) {
  MessageLine(screen, message);
  WaitKey(screen);
}

// Opens a file of the writer; a failure ends the program, naming the edit
// file kept.
File OpenArticleFile(platform::Env& env, const Settings& settings, std::string_view path,
                     std::string_view mode) {
  // TryOpen hands the failure back, which lets the message include the edit file.
  std::optional<File> file = File::TryOpen(env, path, mode);
  if (!file) {
    ExitProgram(WithKeptText(std::string(path) + " がオープンできません", settings.edit_file));
  }
  return std::move(*file);
}

// Binary mode on both sides keeps line ends and every other byte unchanged.
void CopyEditedText(platform::Env& env, const Settings& settings) {
  File in = OpenArticleFile(env, settings, settings.edit_file, "rb");
  File out = OpenArticleFile(env, settings, settings.formatted_file, "wbx");
  char buffer[4096];
  while (size_t n = in.Read(buffer, sizeof buffer)) {
    if (!out.Write(std::string_view(buffer, n))) {
      ExitProgram(WithKeptText(WriteFailed(settings.formatted_file), settings.edit_file));
    }
  }
}

}  // namespace

void FormatterStep(WriterParts& parts) {
  platform::Env& env = parts.screen.env;
  const Settings& settings = parts.screen.settings;
  if (!settings.formatter.empty()) {
    // The shell's ">" would follow a link planted at the name: it writes
    // into the file made anew here instead.
    OpenArticleFile(env, settings, settings.formatted_file, "wbx");
    std::string command = FileCommand(settings.formatter, settings.edit_file) + " >" +
                          QuoteForShell(settings.formatted_file);
    // Success alone is not enough: the formatted file must also still exist, or the copy below is
    // made.
    if (RunCommandsSwapped(parts.commands, command).succeeded() &&
        env.Stat(settings.formatted_file)) {
      return;
    }
    Notice(parts.screen, "整形に失敗しました");
  }
  // Reached with no formatter or after a failed one, whose partial output the copy replaces.
  CopyEditedText(env, settings);
}

void EncoderStep(WriterParts& parts) {
  platform::Env& env = parts.screen.env;
  const Settings& settings = parts.screen.settings;
  // Without an encoder the selector is not even shown.
  if (settings.encoder.empty() || !SelectFile(parts.screen, parts.filer, "バイナリ→テキスト")) {
    return;
  }
  const std::string& picked = parts.filer.chosen;
  const std::string& body = settings.formatted_file;
  uint64_t size_before = 0;
  {
    File out = OpenArticleFile(env, settings, body, "at");
    // Taken before the separator is written, so cutting back to it removes the separator as well
    // as partial output: a body of 100 bytes is 100 bytes again.
    size_before = out.Size();
    if (!out.Write("\n..\n")) {
      ExitProgram(WithKeptText(WriteFailed(settings.formatted_file), settings.edit_file));
    }
  }
  // The File above has gone out of scope by now, so the separator precedes what the shell appends.
  std::string command = FileCommand(settings.encoder, picked) + " >>" + QuoteForShell(body);
  if (RunCommandsSwapped(parts.commands, command).succeeded()) return;
  // No ".." line without the encoded text after it, nor half of that text.
  std::unique_ptr<platform::RawFile> cut = env.Open(body, platform::OpenMode::kReadWrite);
  if (cut) cut->Truncate(size_before);
  Notice(parts.screen, "エンコードに失敗しました");
}

}  // namespace tavi
