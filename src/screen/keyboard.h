// Keyboard input and the two binding contexts: the key wait with its screen
// saver, the command context (keys to commands, digits into the jump buffer)
// and the answer context of confirmations; the console key modes and the
// STOP/CTRL+C keys.
#ifndef TAVI_SCREEN_KEYBOARD_H_
#define TAVI_SCREEN_KEYBOARD_H_

#include <cstdint>

#include "config/command.h"
#include "platform/terminal.h"
#include "screen/screen_state.h"

namespace tavi {

using KeyRecord = platform::KeyRecord;

enum class Answer : uint8_t { none, yes, no, hesitate, encode, help };

// The character of the saver request.
inline constexpr uint8_t kSaverCharacter = 0xFF;
inline constexpr uint8_t kExtendedPrefix = 0x7F;
// ESC, the key that stops a scan or a search under way.
inline constexpr uint8_t kEscapeCharacter = 0x1B;

// Shows the screen and waits for one key. After `savertime` idle seconds it
// returns the saver request (when `screensaver` is set) or blanks the
// terminal until a key, which is swallowed. Keys typed ahead are dropped
// after the key that ended the wait.
KeyRecord WaitKey(Screen& screen);
// WaitKey that also gives the terminal's resize record (platform::IsResize),
// for the waits whose caller then draws its screen in full: ReadCommand and
// the pager's prompt. WaitKey itself waits on across a resize, after drawing
// the message box it waits under again where it now belongs.
KeyRecord WaitKeyOrResize(Screen& screen);
void FlushKeys(Screen& screen);
// The shift flags of the last key read.
uint8_t ShiftState(const Screen& screen);

// A resize maps to `resize`, on which every view draws itself in full at the
// new size.
Command MapCommand(Screen& screen, const KeyRecord& key);
Answer MapAnswer(const Screen& screen, const KeyRecord& key);
Command ReadCommand(Screen& screen);
// Asks again until the key is one of the answers.
Answer ReadAnswer(Screen& screen);

// The terminal in the program's key mode (raw, keypad) and back to the
// user's; also the pair around every child process.
void InstallKeys(Screen& screen);
void RestoreKeys(Screen& screen);
void DisableBreak(Screen& screen);
void RestoreBreak(Screen& screen);

}  // namespace tavi

#endif  // TAVI_SCREEN_KEYBOARD_H_
