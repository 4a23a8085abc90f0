// The mail views on a generated net of 800 mails in the host's forms (one
// in five a file mail), its logs on disk or in memory: the mail list's rows
// built (every row read back from its log), the list built and drawn, one
// mail loaded into the pager's buffer, and one mail shown by the reader
// (entered, drawn, left with ESC).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/exit_program.h"
#include "scanned_net_app.h"
#include "logindex/scan_display.h"
#include "logindex/scanner.h"
#include "startup/app.h"
#include "testing/fake_terminal.h"
#include "testing/log_generator.h"
#include "testing/memory_env.h"
#include "views/list_building.h"
#include "views/mail_list.h"
#include "views/mail_reader.h"

namespace tavi {
namespace {

constexpr int kMails = 800;

logindex::NetShape MailNetShape() {
  logindex::NetShape shape;
  shape.seed = 12;
  shape.days = 10;
  shape.connections_per_day = 4;
  shape.boards = 8;
  shape.articles = 2000;
  shape.mails = kMails;
  shape.topics = 100;
  shape.host_forms = true;
  return shape;
}

// The net scanned into an App over the Env, with a fake terminal.
class MailNet {
 public:
  explicit MailNet(bool on_disk)
      : net_(MailNetShape(), on_disk, std::make_unique<platform::FakeTerminal>(25),
             [](Settings& s) { s.mailmax = 1000; }),
        app_(&net_.app()),
        terminal_(static_cast<platform::FakeTerminal*>(app_->screen_state.terminal.get())) {
    if (app_->log_index.mail_count() != kMails) std::abort();
  }

  App& app() { return *app_; }
  platform::FakeTerminal& keys() { return *terminal_; }
  ListBuilding Building() {
    return ListBuilding{net_.logs().env(), app_->settings, app_->line, app_->log_index};
  }
  // Mails spread over the whole table, so that every log is met.
  long Mail(int64_t iteration) const { return static_cast<long>(iteration * 7919 % kMails); }

 private:
  ScannedNetApp net_;
  App* app_;
  platform::FakeTerminal* terminal_;
};

void BM_MailListRowsOf800Mails(benchmark::State& state) {
  MailNet net(state.range(0) != 0);
  ListBuilding building = net.Building();
  for (auto _ : state) BuildMailList(building, net.app().list);
  state.counters["rows"] = static_cast<double>(net.app().list.row_count);
}
BENCHMARK(BM_MailListRowsOf800Mails)->ArgName("on_disk")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The whole view: built (the storage emptied before each), drawn, ESC.
void BM_MailListOf800MailsShown(benchmark::State& state) {
  MailNet net(state.range(0) != 0);
  for (auto _ : state) {
    InvalidateList(net.app().list);
    net.keys().AddChar(0x1b);
    benchmark::DoNotOptimize(MailList(net.app().views));
  }
}
BENCHMARK(BM_MailListOf800MailsShown)->ArgName("on_disk")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_LoadMail(benchmark::State& state) {
  MailNet net(state.range(0) != 0);
  int64_t i = 0;
  for (auto _ : state) {
    net.app().reading.current_mail = net.Mail(i++);
    LoadMail(RecordPartsOf(net.app().views));
    benchmark::DoNotOptimize(net.app().pager.total_lines);
  }
}
BENCHMARK(BM_LoadMail)->ArgName("on_disk")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_ShowMail(benchmark::State& state) {
  MailNet net(state.range(0) != 0);
  int64_t i = 0;
  for (auto _ : state) {
    net.app().reading.current_mail = net.Mail(i++);
    net.keys().AddChar(0x1b);
    benchmark::DoNotOptimize(MailReader(net.app().views));
  }
}
BENCHMARK(BM_ShowMail)->ArgName("on_disk")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavi

// main() comes with the other benchmarks of tavi_bench.
