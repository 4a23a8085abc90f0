#include "pad/compose_text.h"

#include "pad/article_edit.h"
#include "pad/article_files.h"
#include "pad/kept_text.h"
#include "pad/signature.h"
#include "pad/write_confirmation.h"
#include "screen/screen.h"
#include "sjis/sjis.h"

namespace tavi {
namespace {

// A line of the pager's buffer, cut at a character boundary.
void SetPagerLine(PagerBuffer& pager, int i, std::string_view text) {
  pager.SetLine(i, text.substr(0, sjis::BoundaryAtOrBefore(text, kPagerLineBytes - 1)));
}

// The write question answered no: its row is cleared, so that the notice
// of the kept text drawn next does not stand over a question still open.
void ClearQuestionRow(Screen& screen) {
  SetAttribute(screen, screen.settings.key);
  PutText(screen, 0, screen.state.cells.last_row(), std::string(kColumns, ' '));
}

}  // namespace

void BeginText(WriterParts& parts, const QuotationWriter& quotation) {
  platform::Env& env = parts.screen.env;
  const Settings& settings = parts.screen.settings;
  // Empty first, so that a reply whose quotation is declined does not start
  // with what an earlier writer left.
  CreateEmptyEditFile(env, settings);
  if (quotation) quotation();
  AppendSignature(env, settings, parts.screen.line, env.LocalNow());
}

bool ComposeText(WriterParts& parts, std::string_view title, std::string_view caption) {
  parts.screen.env.ClearArchive(parts.screen.settings.edit_file);
  for (;;) {
    switch (EditArticleText(parts)) {
      case EditResult::kSaved: break;
      case EditResult::kNotSaved: return false;
      case EditResult::kGivenUp:
      case EditResult::kEditorStopped:
        KeepEditFile(parts.screen, true);
        return false;
    }
    SetPagerLine(parts.pager, 0, title);
    SetPagerLine(parts.pager, 1, caption);
    switch (WriteConfirmation(parts)) {
      case WriteDecision::kWrite: return true;
      case WriteDecision::kGiveUp:
        // One key answers no: the text is kept all the same.
        ClearQuestionRow(parts.screen);
        KeepEditFile(parts.screen, false);
        return false;
      case WriteDecision::kEditAgain: break;
    }
  }
}

}  // namespace tavi
