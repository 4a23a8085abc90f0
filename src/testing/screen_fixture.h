// The parts a screen works on, and a screen over a MemoryEnv with a
// FakeTerminal attached, for tests of the screen, the keyboard and the
// views: script keys, run the code, read rows back as UTF-8.
#ifndef TAVI_TESTING_SCREEN_FIXTURE_H_
#define TAVI_TESTING_SCREEN_FIXTURE_H_

#include <memory>
#include <string>
#include <string_view>

#include "base/line_buffer.h"
#include "config/program_paths.h"
#include "config/settings.h"
#include "screen/screen.h"
#include "screen/screen_state.h"
#include "testing/exit_message.h"
#include "testing/fake_terminal.h"
#include "testing/memory_env.h"
#include "testing/utf8_literal.h"

namespace tavi {

// A screen's parts over an Env: the paths of a program at /tavi/tavi, the
// settings, the line buffer and the screen state.
struct ScreenParts {
  explicit ScreenParts(platform::Env& e) : env(e) {}
  ScreenParts(const ScreenParts&) = delete;
  ScreenParts& operator=(const ScreenParts&) = delete;

  platform::Env& env;
  ProgramPaths paths = DeriveProgramPaths("/tavi/tavi", "");
  Settings settings;
  LineBuffer line;
  ScreenState state;
  Screen screen{state, settings, env, paths, line};
};

struct ScreenFixture {
  explicit ScreenFixture(int rows = 25) {
    auto fake = std::make_unique<platform::FakeTerminal>(rows);
    terminal = fake.get();
    state.terminal = std::move(fake);
    ReadLastRow(screen);
  }

  // A row of the cell model as the terminal shows it.
  std::string Row(int row) {
    Present(screen);
    return terminal->Row(row);
  }

  // Columns column .. column + count - 1 of a row.
  std::string Text(int column, int row, int count) {
    Present(screen);
    return terminal->Text(column, row, count);
  }

  platform::MemoryEnv env;
  ScreenParts parts{env};
  Screen& screen = parts.screen;
  ScreenState& state = parts.state;
  Settings& settings = parts.settings;
  LineBuffer& line = parts.line;
  platform::FakeTerminal* terminal = nullptr;
};

}  // namespace tavi

#endif  // TAVI_TESTING_SCREEN_FIXTURE_H_
