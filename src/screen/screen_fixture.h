// An App with a FakeTerminal attached, for tests of the screen, the keyboard
// and the views: script keys, run the code, read rows back as UTF-8.
#ifndef TAVI_SCREEN_SCREEN_FIXTURE_H_
#define TAVI_SCREEN_SCREEN_FIXTURE_H_

#include <memory>
#include <string>
#include <string_view>

#include "platform/fake_terminal.h"
#include "platform/utf8_literal.h"
#include "screen/screen.h"
#include "startup/test_app.h"

namespace tavi {

struct ScreenFixture {
  explicit ScreenFixture(int rows = 25) {
    auto fake = std::make_unique<platform::FakeTerminal>(rows);
    terminal = fake.get();
    app.screen.terminal = std::move(fake);
    ReadLastRow(app);
  }

  // A row of the cell model as the terminal shows it.
  std::string Row(int row) {
    Present(app);
    return terminal->Row(row);
  }

  // Columns column .. column + count - 1 of a row.
  std::string Text(int column, int row, int count) {
    Present(app);
    return terminal->Text(column, row, count);
  }

  TestApp test;
  App& app = test.app;
  platform::FakeTerminal* terminal = nullptr;
};

}  // namespace tavi

#endif  // TAVI_SCREEN_SCREEN_FIXTURE_H_
