// A net opened in an App over a MemoryEnv with a FakeTerminal attached, for
// tests of the reading views and loops: capture logs written into /log/,
// the configuration's global section and the net's section given, the net
// opened as the main menu opens it (settings, capacities, scan).
#ifndef TAVI_TESTING_NET_FIXTURE_H_
#define TAVI_TESTING_NET_FIXTURE_H_

#include <initializer_list>
#include <string>
#include <string_view>

#include "startup/net_control.h"
#include "testing/app_fixture.h"
#include "testing/log_generator.h"
#include "testing/scan_fixture.h"

namespace tavi {

// Lines joined with CR LF, as the macro systems write them.
inline std::string CaptureText(std::initializer_list<std::string_view> lines) {
  return logindex::CrLf(lines);
}

struct NetFixture : AppFixture {
  explicit NetFixture(int rows = 25) : AppFixture(rows) {
    test.env.AddDirectory("/log");
    test.env.AddDirectory("/idx");
    test.env.AddDirectory("/tmp");
  }

  // The configuration: `global` lines, then the net "pc" with its logs in
  // /log/, its index in /idx/, and the `net` lines.
  void Configure(std::string_view net = "", std::string_view global = "") {
    test.SetConfig(std::string(global) + "netid pc\nlogdir /log/\nidxdir /idx/\ntmpdir /tmp/\n" +
                   std::string(net));
  }

  void AddLog(std::string_view name, std::string_view text) {
    test.env.AddFile("/log/" + std::string(name), text);
  }
  void AddGeneratedNet(const logindex::NetShape& shape) {
    logindex::LogGenerator generator(shape);
    for (const auto& log : generator.GenerateNet()) {
      test.env.AddFile("/log/" + log.name, log.text, log.stamp);
    }
  }

  // Reads the global section, then opens the net: the index is built and
  // the pager's buffer taken. The scan runs without the terminal, whose
  // script holds the keys of the test.
  void Open() {
    auto fake = std::move(app.screen_state.terminal);
    ReadGlobalSettings(app);
    OpenNet(app, "pc");
    app.screen_state.terminal = std::move(fake);
  }

  std::string Screen() {
    std::string all;
    for (int row = 0; row < terminal->presented_rows(); ++row) all += Row(row) + "\n";
    return all;
  }

  // The pager's lines 0 .. total - 1 (Shift-JIS), each followed by "\n".
  std::string PagerLines() const {
    std::string all;
    for (int i = 0; i < app.pager.total_lines; ++i) {
      all += app.pager.Line(i);
      all += '\n';
    }
    return all;
  }

  ViewParts& views = app.views;
};

}  // namespace tavi

#endif  // TAVI_TESTING_NET_FIXTURE_H_
