#include "pad/pad_check.h"

#include <optional>

#include "base/file_services.h"
#include "pager/load_file_into_pager.h"
#include "pager/pager.h"
#include "screen/keyboard.h"
#include "screen/popups.h"
#include "screen/screen.h"

namespace tavi {

namespace {

constexpr int kPadCheckHeaderLines = 3;

static_assert(kPagerSeparator.size() == 80);

}  // namespace

void PadCheck(Screen& screen, PagerBuffer& pager, const CommonCommandHandler& common_command,
              const EndsArticleTest& ends_article) {
  const Settings& settings = screen.settings;
  if (!settings.padcheck) return;
  {
    std::optional<File> pad = File::TryOpen(screen.env, settings.padname, "rb");
    if (!pad) return;
    pager.SetLine(0, kPadCheckTitle);
    pager.SetLine(1, kPagerSeparator);
    pager.SetLine(2, "");
    pager.header_lines = kPadCheckHeaderLines;
    DisplayLineOptions options{settings.presscode, [&screen] { ShowReading(screen); },
                               ends_article};
    LoadFileIntoPager(*pad, pager, screen.line, options);
  }
  for (;;) {
    switch (PromptPager(screen, pager, kPadCheckQuestion, common_command)) {
      case Answer::help:
        ShowHelp(screen, "askif");
        break;
      case Answer::yes:
        // The pad stays when it cannot be deleted: say so, or the macro
        // system would carry out what the user meant to throw away.
        if (!screen.env.Remove(settings.padname)) {
          MessageLine(screen, kPadNotDeleted);
          WaitKey(screen);
        }
        return;
      case Answer::no:
        return;
      default:  // hesitate, encode: asked again
        break;
    }
  }
}

}  // namespace tavi
