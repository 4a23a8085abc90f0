#include "screen/keyboard.h"

#include "screen/screen.h"
#include "screen/terminal_session.h"

namespace tavi {

namespace {

platform::Terminal& TerminalOf(App& app) {
  // Waiting for a key needs the terminal, even before the screen is drawn
  // (an editable start-up command).
  TakeTerminal(app);
  return *app.screen.terminal;
}

}  // namespace

KeyRecord WaitKey(App& app) {
  platform::Terminal& terminal = TerminalOf(app);
  for (;;) {
    Present(app);
    int seconds = app.settings.savertime;
    std::optional<KeyRecord> key = terminal.ReadKey(seconds > 0 ? seconds * 1000 : -1);
    if (key) {
      FlushKeys(app);
      app.screen.last_shift = key->shift;
      return *key;
    }
    if (!app.settings.screensaver.empty()) return KeyRecord{0, kSaverCharacter, 0};
    terminal.Blank();
    terminal.ReadKey(-1);
    FlushKeys(app);
  }
}

void FlushKeys(App& app) {
  if (app.screen.terminal) app.screen.terminal->DiscardInput();
}

uint8_t ShiftState(const App& app) { return app.screen.last_shift; }

Command MapCommand(App& app, const KeyRecord& key) {
  if (key.character == kSaverCharacter) return Command::saver;
  if (key.character >= '0' && key.character <= '9') {
    app.screen.jump.assign(1, static_cast<char>(key.character));
    return Command::jmp;
  }
  app.screen.jump.clear();
  if (key.character == '!') return Command::status;
  const BindingTable& table = app.settings.bindings.command;
  if (key.character == kExtendedPrefix)
    return key.extended <= kExtendedKeyCount ? table.extended[key.extended] : Command::unbound;
  return table.characters[key.character];
}

Answer MapAnswer(const App& app, const KeyRecord& key) {
  const BindingTable& table = app.settings.bindings.answer;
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

Command ReadCommand(App& app) { return MapCommand(app, WaitKey(app)); }

Answer ReadAnswer(App& app) {
  for (;;) {
    Answer a = MapAnswer(app, WaitKey(app));
    if (a != Answer::none) return a;
  }
}

void InstallKeys(App& app) {
  if (app.screen.keys_installed) return;
  app.screen.keys_installed = true;
  if (app.screen.terminal) app.screen.terminal->Resume();
}

void RestoreKeys(App& app) {
  if (!app.screen.keys_installed) return;
  app.screen.keys_installed = false;
  if (app.screen.terminal) app.screen.terminal->Suspend();
}

void DisableBreak(App& app) { app.screen.break_signals.Ignore(); }

void RestoreBreak(App& app) { app.screen.break_signals.Restore(); }

}  // namespace tavi
