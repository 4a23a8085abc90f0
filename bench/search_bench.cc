// The search's hit list over the largest generated net (its logs on disk,
// as `tavi --search` reads them): from the answer to the prompt to the
// whole list on screen, and to its first page on screen while the search
// goes on, for a rare word and for one that most articles hold, with the
// heap the search and its hits hold while the list is shown; and the same
// record search with nothing drawn, the hit list's floor.
#include <algorithm>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>

#include <cstdio>

#include <memory>
#include <optional>
#include <string>

#include "scanned_net_app.h"
#include "screen/screen.h"
#include "startup/app.h"
#include "testing/fake_terminal.h"
#include "testing/log_generator.h"
#include "sjis/text_search.h"
#include "views/net_search.h"
#include "views/record_search.h"

namespace tavi {
namespace {

// Milliseconds on the monotonic clock (<chrono> does not build with the
// program's execution character set).
double NowMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A fake terminal that notes when the hit list's last row of the first
// page was first presented.
class StopwatchTerminal : public platform::FakeTerminal {
 public:
  StopwatchTerminal() : FakeTerminal(25) {}
  void Present(const platform::CellGrid& grid) override {
    FakeTerminal::Present(grid);
    if (!first_page_ && Text(3, 1, 8) == "Where___" && Text(3, 23, 1) != " ") {
      first_page_ = NowMs();
    }
  }
  // The search polls for ESC without waiting: none is typed. The wait for
  // a key once the script is used up is the hit list's, over its hits: the
  // heap in use then is noted.
  std::optional<platform::KeyRecord> ReadKey(int timeout_ms) override {
    if (keys_left() == 0) {
      if (timeout_ms == 0) return std::nullopt;
      heap_at_list_ = mallinfo2().uordblks;
    }
    return FakeTerminal::ReadKey(timeout_ms);
  }
  void Reset() {
    first_page_.reset();
    heap_before_ = mallinfo2().uordblks;
  }
  // Heap bytes the search and its hit list hold while the list is shown.
  double HeapHeldKb() const {
    return (static_cast<double>(heap_at_list_) - static_cast<double>(heap_before_)) / 1024;
  }
  std::optional<double> first_page() const { return first_page_; }

 private:
  std::optional<double> first_page_;
  size_t heap_before_ = 0;
  size_t heap_at_list_ = 0;
};

class LargestNet {
 public:
  // The largest net, its mails and topics in the host's full forms (which
  // the readers, and so the search, read), as the export's benchmark has it.
  static logindex::NetShape Shape() {
    logindex::NetShape shape = logindex::LargestNet();
    shape.host_forms = true;
    return shape;
  }

  LargestNet()
      : net_(Shape(), true, std::make_unique<StopwatchTerminal>(),
             [](Settings& s) { s.logmax = 16383; }),
        app_(&net_.app()),
        terminal_(static_cast<StopwatchTerminal*>(app_->screen_state.terminal.get())) {}

  // One search from the prompt's answer until the hit list waits for a
  // key; the time its first page took, when it had one.
  std::optional<double> Search(std::string_view pattern) {
    terminal_->AddText(pattern);
    terminal_->AddChar('\r');
    // A clear screen first: the list of the search before is not this one's.
    ConsoleWrite(app_->screen, "\x1b[2J");
    Present(app_->screen);
    terminal_->Reset();
    double start = NowMs();
    try {
      NetSearch(app_->views, SearchScope::Net());
    } catch (const platform::ScriptExhausted&) {
      // The list waits for a key: the search is over and its hits are shown.
    }
    if (!terminal_->first_page()) return std::nullopt;
    return *terminal_->first_page() - start;
  }
  // The same search without a screen: every hit found, nothing drawn.
  size_t HitsAlone(std::string_view text) {
    const sjis::SearchPattern pattern(text);
    RecordSearch search(app_->views, pattern, AllRecords(app_->log_index));
    SearchHit hit;
    size_t hits = 0;
    while (search.Next(hit)) ++hits;
    return hits;
  }
  // The most heap the same search holds at once, sampled after every hit
  // and every few records (not timed: the samples cost).
  double PeakHeapKb(std::string_view text) {
    const size_t before = mallinfo2().uordblks;
    size_t peak = before;
    {
      const sjis::SearchPattern pattern(text);
      RecordSearch search(app_->views, pattern, AllRecords(app_->log_index));
      SearchHit hit;
      while (!search.finished()) {
        search.Next(hit, 64);
        peak = std::max(peak, static_cast<size_t>(mallinfo2().uordblks));
      }
    }
    return static_cast<double>(peak - before) / 1024;
  }
  double HeapHeldKb() const { return terminal_->HeapHeldKb(); }
  // Rows on screen, to tell a search that found something.
  bool ListShown() { return terminal_->Text(3, 1, 8) == "Where___"; }
  void Dump() {
    for (int r = 0; r < 25; ++r) std::fprintf(stderr, "%s\n", terminal_->Row(r).c_str());
  }

 private:
  ScannedNetApp net_;
  App* app_;
  StopwatchTerminal* terminal_;
};

LargestNet& Net() {
  static LargestNet net;
  return net;
}

void SearchBench(benchmark::State& state, std::string_view pattern) {
  LargestNet& net = Net();
  double first_page_ms = 0;
  int64_t pages = 0;
  for (auto _ : state) {
    if (std::optional<double> first = net.Search(pattern)) {
      first_page_ms += *first;
      ++pages;
    }
  }
  if (!net.ListShown()) {
    net.Dump();
    state.SkipWithError("no hit list");
  }
  if (pages > 0) state.counters["first_page_ms"] = first_page_ms / static_cast<double>(pages);
  state.counters["heap_kb"] = net.HeapHeldKb();
}

void SearchAloneBench(benchmark::State& state, std::string_view pattern) {
  LargestNet& net = Net();
  size_t hits = 0;
  for (auto _ : state) hits = net.HitsAlone(pattern);
  state.counters["hits"] = static_cast<double>(hits);
  state.counters["peak_heap_kb"] = net.PeakHeapKb(pattern);
}

// Words of the generator's texts: one in a few articles, one in most.
void BM_HitListRareWord(benchmark::State& state) { SearchBench(state, "PCS00104"); }
void BM_HitListCommonWord(benchmark::State& state) { SearchBench(state, "MS-DOS"); }
void BM_RecordSearchRareWord(benchmark::State& state) { SearchAloneBench(state, "PCS00104"); }
void BM_RecordSearchCommonWord(benchmark::State& state) { SearchAloneBench(state, "MS-DOS"); }
BENCHMARK(BM_HitListRareWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordSearchRareWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordSearchCommonWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HitListCommonWord)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavi
