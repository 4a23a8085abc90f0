#include "pad/screen_pad_links.h"

#include "screen/keyboard.h"
#include "screen/popups.h"

namespace tavi {

bool ScreenPadLinks::HeaderStyle() { return app_.log_index.header_style != 0; }

void ScreenPadLinks::ShowNotice(std::string_view message) {
  MessageLine(app_.screen, message);
  WaitKey(app_.screen);
}

}  // namespace tavi
