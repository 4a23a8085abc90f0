// The state of the screen, keyboard and prompts: the cell model, the
// display-code tables, the terminal once it is taken, the jump buffer, the
// popup line table and the console modes the program changed; and Screen,
// the parts every screen operation works on.
#ifndef TAVI_SCREEN_SCREEN_STATE_H_
#define TAVI_SCREEN_SCREEN_STATE_H_

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/line_buffer.h"
#include "config/program_paths.h"
#include "config/settings.h"
#include "platform/break_signals.h"
#include "platform/env.h"
#include "platform/terminal.h"
#include "screen/display_codes.h"
#include "screen/text_screen.h"

namespace tavi {

inline constexpr int kPopupLines = 18;

// A message box on the screen that no key has answered yet: what it was
// drawn over and what it showed, so that after a resize it can be drawn
// again where it then belongs.
struct ShownPopup {
  TextScreen under;
  int width = 0;
  int count = 0;
  std::array<std::string, kPopupLines> lines;
  // Written into the box's bottom border at its right (a help page's word
  // that more pages follow); empty for none.
  std::string footer;
};

struct ScreenState {
  TextScreen cells;
  DisplayCodeTables codes;
  // Null until the screen is first needed (and in tests without a screen).
  std::unique_ptr<platform::Terminal> terminal;
  // Set at start-up once the screen is needed; the terminal is opened at the
  // first output or key wait after that.
  bool terminal_wanted = false;

  // The banner's attribute, chosen by the log scanner from the fullness of
  // the index; 0 until it has run, which means `signalsafe`.
  uint16_t status_attribute = 0;
  // Raster rows of a character and the extended-line mode; a terminal has
  // no line modes, so these keep the plain 25-line values.
  int raster_height = 16;
  int line_mode = 0;

  // Keyboard.
  std::string jump;  // digits typed for a jump, at most 5
  // The text last searched for (the pager's and the lists' alike), which an
  // empty answer to the search prompt and `searchnext` look for again.
  std::string search;
  bool keys_installed = false;
  uint8_t last_shift = 0;
  platform::BreakSignals break_signals;

  // Lines shown by MessageBox and Chooser; overwritten by the next popup.
  std::array<std::string, kPopupLines> popup;
  // The message box drawn since the last key was read and the last full
  // draw, if any.
  std::optional<ShownPopup> shown_popup;
};

// What the screen, keyboard and prompt operations work on: the state above,
// the settings they draw and read keys by (colours, bindings, savertime,
// screensaver), the platform the terminal is opened through, and the help
// file, whose lines pass through the shared line buffer as every text
// file's do. Start-up assembles one over the program's parts.
struct Screen {
  ScreenState& state;
  const Settings& settings;
  platform::Env& env;
  const ProgramPaths& paths;
  LineBuffer& line;
};

}  // namespace tavi

#endif  // TAVI_SCREEN_SCREEN_STATE_H_
