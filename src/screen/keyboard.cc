#include "screen/keyboard.h"

#include "screen/popups.h"
#include "screen/screen.h"
#include "screen/terminal_session.h"

namespace tavi {

namespace {

platform::Terminal& TerminalOf(Screen& screen) {
  // Waiting for a key needs the terminal, even before the screen is drawn
  // (an editable start-up command).
  TakeTerminal(screen);
  return *screen.state.terminal;
}

}  // namespace

KeyRecord WaitKeyOrResize(Screen& screen) {
  platform::Terminal& terminal = TerminalOf(screen);
  for (;;) {
    Present(screen);
    int seconds = screen.settings.savertime;
    std::optional<KeyRecord> key = terminal.ReadKey(seconds > 0 ? seconds * 1000 : -1);
    if (key) {
      // A resize is no key: what was typed with it is not type-ahead.
      if (platform::IsResize(*key)) return *key;
      FlushKeys(screen);
      screen.state.last_shift = key->shift;
      screen.state.shown_popup.reset();
      return *key;
    }
    if (!screen.settings.screensaver.empty()) return KeyRecord{0, kSaverCharacter, 0};
    terminal.Blank();
    // The key that ends the blanking does nothing else; a resize is no key,
    // and its caller draws the screen at the new size.
    key = terminal.ReadKey(-1);
    if (key && platform::IsResize(*key)) return *key;
    FlushKeys(screen);
  }
}

namespace {

// WaitKey, where a resize draws the message box again; the box stays on
// record as long as `keep_popup` (while a confirmation asks on).
KeyRecord WaitKeyOverResizes(Screen& screen, bool keep_popup) {
  for (;;) {
    std::optional<ShownPopup> popup;
    if (keep_popup) popup = screen.state.shown_popup;
    KeyRecord key = WaitKeyOrResize(screen);
    if (!platform::IsResize(key)) {
      if (keep_popup) screen.state.shown_popup = std::move(popup);
      return key;
    }
    ShowPopupAgain(screen);
  }
}

}  // namespace

KeyRecord WaitKey(Screen& screen) { return WaitKeyOverResizes(screen, false); }

void FlushKeys(Screen& screen) {
  if (screen.state.terminal) screen.state.terminal->DiscardInput();
}

uint8_t ShiftState(const Screen& screen) { return screen.state.last_shift; }

Command MapCommand(Screen& screen, const KeyRecord& key) {
  if (platform::IsResize(key)) return Command::resize;
  if (key.character == kSaverCharacter) return Command::saver;
  if (key.character >= '0' && key.character <= '9') {
    screen.state.jump.assign(1, static_cast<char>(key.character));
    return Command::jmp;
  }
  screen.state.jump.clear();
  if (key.character == '!') return Command::status;
  const BindingTable& table = screen.settings.bindings.command;
  if (key.character == kExtendedPrefix)
    return key.extended <= kExtendedKeyCount ? table.extended[key.extended] : Command::unbound;
  return table.characters[key.character];
}

Answer MapAnswer(const Screen& screen, const KeyRecord& key) {
  const BindingTable& table = screen.settings.bindings.answer;
  Command c = Command::unbound;
  if (key.character == kExtendedPrefix) {
    if (key.extended <= kExtendedKeyCount) c = table.extended[key.extended];
  } else {
    c = table.characters[key.character];
  }
  switch (c) {
    case Command::yes: return Answer::yes;
    case Command::no: return Answer::no;
    case Command::hesitate: return Answer::hesitate;
    case Command::encode: return Answer::encode;
    case Command::help: return Answer::help;
    default: return Answer::none;
  }
}

Command ReadCommand(Screen& screen) { return MapCommand(screen, WaitKeyOrResize(screen)); }

Answer ReadAnswer(Screen& screen) {
  for (;;) {
    Answer a = MapAnswer(screen, WaitKeyOverResizes(screen, true));
    if (a != Answer::none) {
      screen.state.shown_popup.reset();
      return a;
    }
  }
}

void InstallKeys(Screen& screen) {
  if (screen.state.keys_installed) return;
  screen.state.keys_installed = true;
  if (screen.state.terminal) screen.state.terminal->Resume();
}

void RestoreKeys(Screen& screen) {
  if (!screen.state.keys_installed) return;
  screen.state.keys_installed = false;
  if (screen.state.terminal) screen.state.terminal->Suspend();
}

void DisableBreak(Screen& screen) { screen.state.break_signals.Ignore(); }

void RestoreBreak(Screen& screen) { screen.state.break_signals.Restore(); }

}  // namespace tavi
