/*
 * Asks on the screen whether to fetch a profile and, on a yes, appends the request to the pad,
 * provided the dialect has profiles.
 */
#include "pad/profile_request.h"

#include <string>

#include "pad/pad_records.h"
#include "screen/keyboard.h"
#include "screen/popups.h"

namespace tavi {

bool ProfilesAvailable(const Dialect& dialect) {
  return dialect.profiles;
}

void ProfileRequest(Screen& screen, Pad& pad, std::string_view id_in) {
  if (!ProfilesAvailable(*screen.settings.dialect)) return;
  // The id may live in a buffer the prompts reuse.
  const std::string id(id_in);
  SetPopupLines(screen, {"プロフィールを読みだしますか？", id});
  MessageBox(screen, 0, 2);
  if (ReadAnswer(screen) != Answer::yes) return;
  PadWriter(pad, kProfileHeader, id);
  // The request is already in the pad here; the user's own id just adds a message.
  if (id == screen.settings.userid) {
    MessageLine(screen, "違ってたらごめんなさい。記憶喪失な人ですか？");
    WaitKey(screen);
  }
}

}  // namespace tavi
