// An App with a FakeTerminal attached, for tests of start-up's routers (the
// main menu, the net chooser and control): script keys, run the code, read
// rows back as UTF-8.
#ifndef TAVI_TESTING_APP_FIXTURE_H_
#define TAVI_TESTING_APP_FIXTURE_H_

#include <memory>
#include <string>

#include "screen/screen.h"
#include "testing/fake_terminal.h"
#include "testing/test_app.h"
#include "testing/utf8_literal.h"

namespace tavi {

struct AppFixture {
  explicit AppFixture(int rows = 25) {
    auto fake = std::make_unique<platform::FakeTerminal>(rows);
    terminal = fake.get();
    app.screen_state.terminal = std::move(fake);
    ReadLastRow(app.screen);
  }

  // A row of the cell model as the terminal shows it.
  std::string Row(int row) {
    Present(app.screen);
    return terminal->Row(row);
  }

  // Columns column .. column + count - 1 of a row.
  std::string Text(int column, int row, int count) {
    Present(app.screen);
    return terminal->Text(column, row, count);
  }

  TestApp test;
  App& app = test.app;
  platform::FakeTerminal* terminal = nullptr;
};

}  // namespace tavi

#endif  // TAVI_TESTING_APP_FIXTURE_H_
