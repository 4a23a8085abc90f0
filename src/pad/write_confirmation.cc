/*
 * Shows the formatted text in the pager with the write question and turns the answer into a
 * decision for the caller. The formatter step runs before the first load, because the pager is
 * filled from the formatted file and not from the edit file. Encoding and help stay inside the
 * loop; only yes, no and hesitate leave it.
 */
#include "pad/write_confirmation.h"

#include <optional>

#include "base/exit_program.h"
#include "base/file_services.h"
#include "pad/article_files.h"
#include "pad/format_steps.h"
#include "pad/pad_check.h"
#include "pager/load_file_into_pager.h"
#include "pager/pager.h"
#include "screen/popups.h"
#include "screen/screen.h"

namespace tavi {
namespace {

constexpr int kConfirmationHeaderLines = 4;

void LoadFormattedFile(WriterParts& parts) {
  Screen& screen = parts.screen;
  const Settings& settings = screen.settings;
  std::optional<File> body = File::TryOpen(screen.env, settings.formatted_file, "rb");
  if (!body) {
    // The message also gets the edit file's name, since the typed text is still in that file.
    ExitProgram(WithKeptText(settings.formatted_file + " がオープンできません", settings.edit_file));
  }
  // The body is one text: nothing in it ends an article, so an encoded
  // block runs to its own end.
  DisplayLineOptions options{settings.presscode, [&screen] { ShowReading(screen); },
                             [](std::string_view, std::string_view) { return false; }};
  LoadFileIntoPager(*body, parts.pager, screen.line, options);
}

}  // namespace

WriteDecision WriteConfirmation(WriterParts& parts) {
  PagerBuffer& pager = parts.pager;
  pager.SetLine(2, kPagerSeparator);
  pager.SetLine(3, "");
  FormatterStep(parts);
  pager.header_lines = kConfirmationHeaderLines;
  const CommonCommandHandler pass_on = WhileWriting(parts.common_command);
  bool reload = true;
  for (;;) {
    if (reload) LoadFormattedFile(parts);
    // Set back at once, so that a case which clears it skips a single load.
    reload = true;
    switch (PromptPager(parts.screen, pager, kWriteQuestion, pass_on)) {
      case Answer::yes: return WriteDecision::kWrite;
      case Answer::no: return WriteDecision::kGiveUp;
      case Answer::hesitate: return WriteDecision::kEditAgain;
      case Answer::encode:
        // The break leads to a fresh load, so the question is asked again over the file as the
        // encoder step left it.
        EncoderStep(parts);
        break;
      case Answer::help:
        ShowHelp(parts.screen, "chkwrite");
        // Help changes nothing in the formatted file, so the text already in the pager is kept.
        reload = false;
        break;
      // No decision was made: the text is loaded and the question asked once more.
      case Answer::none:
        break;
    }
  }
}

}  // namespace tavi
