/*
 * Reduces the index's header style to a yes or no and holds each notice on the screen until a key
 * is pressed.
 */
#include "pad/screen_pad_links.h"

#include "screen/keyboard.h"
#include "screen/popups.h"

namespace tavi {

bool ScreenPadLinks::HeaderStyle() { return index_.header_style != 0; }

void ScreenPadLinks::ShowNotice(std::string_view message) {
  MessageLine(screen_, message);
  WaitKey(screen_);
}

}  // namespace tavi
