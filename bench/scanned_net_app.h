// An App over a generated net's logs, scanned, as the view benchmarks over
// real logs start from: the default keys, no screen saver, the pager's
// buffer allocated, and a fake terminal of the benchmark's own.
#ifndef TAVI_BENCH_SCANNED_NET_APP_H_
#define TAVI_BENCH_SCANNED_NET_APP_H_

#include <memory>
#include <utility>

#include "config/key_binding_parser.h"
#include "generated_net_logs.h"
#include "pager/pager_buffer_size.h"
#include "startup/app.h"
#include "testing/fake_terminal.h"
#include "testing/log_generator.h"

namespace tavi {

class ScannedNetApp {
 public:
  // `set_sizes` sets the tables' sizes (logmax, mailmax) the scan
  // allocates.
  template <typename SetSizes>
  ScannedNetApp(const logindex::NetShape& shape, bool on_disk,
                std::unique_ptr<platform::FakeTerminal> terminal, SetSizes set_sizes)
      : logs_(shape, on_disk), app_(std::make_unique<App>(logs_.env())) {
    app_->screen_state.terminal = std::move(terminal);
    Settings& s = app_->settings;
    SetDefaultBindings(s.bindings);
    s.savertime = 0;
    logs_.Configure(s);
    set_sizes(s);
    logs_.Scan(s, app_->log_index);
    app_->pager.lines = AllocateParagraphs(PagerParagraphs(s.viewlinemax));
    app_->pager.capacity = s.viewlinemax;
  }
  // The App goes before the logs it reads.
  ~ScannedNetApp() { app_.reset(); }
  ScannedNetApp(const ScannedNetApp&) = delete;
  ScannedNetApp& operator=(const ScannedNetApp&) = delete;

  App& app() { return *app_; }
  GeneratedNetLogs& logs() { return logs_; }

 private:
  GeneratedNetLogs logs_;
  std::unique_ptr<App> app_;
};

}  // namespace tavi

#endif  // TAVI_BENCH_SCANNED_NET_APP_H_
