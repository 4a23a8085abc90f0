/*
 * Asks for a value, has it confirmed in a box and passes it to the pad under a header chosen by
 * the dialect. The dialect is checked before the prompt, so a host without the request costs one
 * notice and one key. Leaving the prompt or not confirming returns before PadWriter is reached.
 */
#include "pad/account_requests.h"

#include "pad/pad_records.h"
#include "pad/text_prompt.h"
#include "screen/keyboard.h"
#include "screen/popups.h"

namespace tavi {
namespace {

// Waits for a key because the caller redraws afterwards, which would wipe the message before it
// could be read.
void Notice(Screen& screen, std::string_view message) {
  MessageLine(screen, message);
  WaitKey(screen);
}

// The question and the value in a box; true on yes.
bool Confirmed(Screen& screen, std::string_view question, std::string_view value) {
  SetPopupLines(screen, {question, value});
  MessageBox(screen, 0, 2);
  return ReadAnswer(screen) == Answer::yes;
}

}  // namespace

void HandleChange(Screen& screen, Pad& pad) {
  const HandleRecord record = screen.settings.dialect->handle_record;
  if (record == HandleRecord::kNone) {
    Notice(screen, "upsystem を設定しないと使えません");
    return;
  }
  std::optional<std::string> handle = AskText(screen, "新しいハンドル", 16);
  if (!handle || !Confirmed(screen, "ハンドルを変更してよろしいですか？", *handle)) return;
  // The two headers differ in more than the name: "*HD" starts the record directly, while "*HA"
  // has an empty line before it.
  PadWriter(pad, record == HandleRecord::kHD ? kHandleHeader3m : kHandleHeader, *handle);
}

void MemoChange(Screen& screen, Pad& pad) {
  if (!screen.settings.dialect->memos) {
    Notice(screen, "KTXzmm 以外は使用できません.");
    return;
  }
  std::optional<std::string> memo = AskText(screen, "設定するメモ", 40);
  if (!memo || !Confirmed(screen, "メモを設定してよろしいですか？", *memo)) return;
  PadWriter(pad, kMemoHeader, *memo);
}

std::optional<std::string> AskMemberId(Screen& screen) { return AskText(screen, "ID", 8); }

}  // namespace tavi
