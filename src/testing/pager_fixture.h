// A screen over a fake terminal with the pager's buffer taken, for tests of
// the pager and of the screens shown through it: fill lines, script keys,
// read rows back as UTF-8 without their trailing blanks.
#ifndef TAVI_TESTING_PAGER_FIXTURE_H_
#define TAVI_TESTING_PAGER_FIXTURE_H_

#include <stdexcept>
#include <string>
#include <vector>

#include "base/memory_services.h"
#include "config/command.h"
#include "config/key_binding_parser.h"
#include "pager/pager_buffer.h"
#include "pager/pager_buffer_size.h"
#include "screen/common_command_handler.h"
#include "testing/screen_fixture.h"

namespace tavi {

struct PagerFixture {
  explicit PagerFixture(int rows = 25, int viewlinemax = 200) : screen(rows) {
    SetDefaultBindings(screen.settings.bindings);
    screen.settings.savertime = 0;
    screen.settings.viewlinemax = static_cast<int16_t>(viewlinemax);
    buffer.lines = AllocateParagraphs(PagerParagraphs(viewlinemax));
    buffer.capacity = viewlinemax;
  }

  // Header lines "head 0" .. and body lines "line 0" .. (T = header + body).
  void Fill(int header, int body) {
    if (header + body > buffer.capacity) throw std::out_of_range("more lines than the buffer holds");
    buffer.header_lines = header;
    for (int i = 0; i < header; ++i) buffer.SetLine(i, "head " + std::to_string(i));
    for (int i = 0; i < body; ++i) buffer.SetLine(header + i, "line " + std::to_string(i));
    buffer.total_lines = header + body;
  }

  // A row as the terminal shows it, without trailing blanks.
  std::string Row(int row) {
    std::string text = screen.Row(row);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  std::string Text(int column, int row, int count) { return screen.Text(column, row, count); }
  uint16_t Attribute(int column, int row) { return screen.state.cells.attribute_at(column, row); }
  platform::FakeTerminal& keys() { return *screen.terminal; }

  ScreenFixture screen;
  PagerBuffer buffer;
  // The commands handed on, in order.
  std::vector<Command> handed_on;
  CommonCommandHandler common_command = [this](Command c) { handed_on.push_back(c); };
};

}  // namespace tavi

#endif  // TAVI_TESTING_PAGER_FIXTURE_H_
