// The popups every view draws over itself, without saving what they cover:
// the centred message box (one line: the message line), the one-line input
// box, the chooser and the help pages. Lines come from the screen state's
// popup line table.
#ifndef TAVI_SCREEN_POPUPS_H_
#define TAVI_SCREEN_POPUPS_H_

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "screen/input_end.h"
#include "screen/screen_state.h"

namespace tavi {

// Fills the popup line table from entry 0 on.
void SetPopupLines(Screen& screen, std::initializer_list<std::string_view> lines);

// Draws popup lines 0..count-1 in a box at least `width` wide. Until a key
// is read (or the screen is drawn in full) the box is on record: a resize
// meanwhile draws it again (ShowPopupAgain).
void MessageBox(Screen& screen, int width, int count);
// The message box on record drawn again where it belongs at the terminal's
// size now, over the screen it covered; nothing when none is on record.
void ShowPopupAgain(Screen& screen);
void MessageLine(Screen& screen, std::string_view text);
// Puts back the screen that popups were drawn over (taken before the first
// of them), at the terminal's size now: rows that stay keep their cells.
void RestoreUnder(Screen& screen, const TextScreen& under);
// Edits `buffer` (at most `width` bytes, width <= 80) under the prompt.
// HELP shows the help topic (the line editor's "ledt" unless the prompt has
// its own) and opens the box again with the text.
InputEnd InputBox(Screen& screen, std::string_view prompt, std::string& buffer, int width,
             std::string_view help_topic = "ledt");
// A vertical menu of popup lines 0..count-1; the index chosen, or -1.
// After a resize it is drawn again at the new size over `draw_under`'s
// drawing (the caller's frame), or without one over the screen it covered.
// HELP shows `help_topic`, when there is one.
int Chooser(Screen& screen, int initial, int count,
            const std::function<void()>& draw_under = {}, std::string_view help_topic = {});
// Shows a topic of the help file in pages of 18 lines, each but the last
// saying in its border that another follows, and puts back what it covered.
void ShowHelp(Screen& screen, std::string_view topic);

}  // namespace tavi

#endif  // TAVI_SCREEN_POPUPS_H_
