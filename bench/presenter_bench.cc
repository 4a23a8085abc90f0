// The terminal presenter: a full redraw of an 80x25 screen and a one-line
// scroll of a list, drawn by ncursesw into a file as if it were a terminal.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/tty_terminal.h"
#include "screen/screen.h"
#include "testing/screen_fixture.h"

namespace tavi {
namespace {

struct Presenter {
  Presenter() {
    in = std::fopen("/dev/null", "r");
    out = std::tmpfile();
    terminal = platform::OpenStreamTerminal("xterm-256color", in, out, 25, 80);
  }
  // The terminal closes both files.
  long Written() { return std::ftell(out); }
  // Presents the grid and adds the bytes it sent to `bytes`.
  void Present(const platform::CellGrid& grid, long& bytes) {
    long before = Written();
    terminal->Present(grid);
    bytes += Written() - before;
  }
  FILE* in;
  FILE* out;
  std::unique_ptr<platform::Terminal> terminal;
};

void PerIteration(benchmark::State& state, const char* name, long total) {
  state.counters[name] = benchmark::Counter(static_cast<double>(total),
                                            benchmark::Counter::kAvgIterations);
}

// A framed list screen: 23 rows of mixed ASCII and Japanese text.
// A screen over an in-memory platform: the presenter alone is measured.
struct BenchScreen {
  platform::MemoryEnv env;
  ScreenParts parts{env};
};

void FillList(ScreenParts& parts, int variant) {
  DrawFrame(parts.screen, variant % 2 ? "ボード一覧" : "ノート一覧");
  for (int row = 1; row <= 23; ++row) {
    SetAttribute(parts.screen, row % 3 ? parts.settings.notealready : parts.settings.noteyet);
    std::string line = std::to_string(row * 7 + variant) + "  ＳＵＢＪＥＣＴ 日本語の題名です " +
                       std::to_string(variant) + " (handle) 12/20 03:10";
    PutText(parts.screen, 2, row, line);
  }
}

void BM_FullRedraw(benchmark::State& state) {
  Presenter p;
  BenchScreen a, b;
  FillList(a.parts, 0);
  FillList(b.parts, 1);
  platform::CellGrid grids[2] = {a.parts.state.cells.Grid(), b.parts.state.cells.Grid()};
  long bytes = 0;
  int i = 0;
  for (auto _ : state) {
    p.Present(grids[i++ & 1], bytes);
  }
  PerIteration(state, "bytes_per_redraw", bytes);
}
BENCHMARK(BM_FullRedraw);

// The whole screen onto a blank terminal: every cell is sent.
void BM_DrawOnBlankTerminal(benchmark::State& state) {
  Presenter p;
  BenchScreen t;
  FillList(t.parts, 0);
  platform::CellGrid grid = t.parts.state.cells.Grid();
  long bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    p.terminal->Blank();
    state.ResumeTiming();
    p.Present(grid, bytes);
  }
  PerIteration(state, "bytes_per_draw", bytes);
}
BENCHMARK(BM_DrawOnBlankTerminal);

void BM_ScrollOneLine(benchmark::State& state) {
  Presenter p;
  BenchScreen t;
  ScreenParts& parts = t.parts;
  FillList(parts, 0);
  p.terminal->Present(parts.state.cells.Grid());
  long bytes = 0;
  int n = 0;
  for (auto _ : state) {
    ScrollUp(parts.screen, 2, 2, 77, 23);
    PutText(parts.screen, 2, 23, "new row " + std::to_string(++n) + " 新しい行");
    p.Present(parts.state.cells.Grid(), bytes);
  }
  PerIteration(state, "bytes_per_scroll", bytes);
}
BENCHMARK(BM_ScrollOneLine);

void BM_UnchangedScreen(benchmark::State& state) {
  Presenter p;
  BenchScreen t;
  FillList(t.parts, 0);
  platform::CellGrid grid = t.parts.state.cells.Grid();
  p.terminal->Present(grid);
  long before = p.Written();
  for (auto _ : state) p.terminal->Present(grid);
  state.counters["bytes_total"] = benchmark::Counter(static_cast<double>(p.Written() - before));
}
BENCHMARK(BM_UnchangedScreen);

// A key from the terminal to its key record: Enter comes at once; a lone
// ESC after the escape delay, the wait for the rest of a sequence that
// does not come.
void KeyToRecord(benchmark::State& state, const char* key) {
  int fds[2];
  if (pipe(fds) != 0) std::abort();
  std::unique_ptr<platform::Terminal> terminal = platform::OpenStreamTerminal(
      "xterm-256color", fdopen(fds[0], "r"), std::fopen("/dev/null", "w"), 25, 80);
  for (auto _ : state) {
    if (write(fds[1], key, 1) != 1) std::abort();
    benchmark::DoNotOptimize(terminal->ReadKey(1000));
  }
  terminal.reset();
  close(fds[1]);
}
void BM_EnterKey(benchmark::State& state) { KeyToRecord(state, "\r"); }
BENCHMARK(BM_EnterKey)->Unit(benchmark::kMillisecond);
void BM_LoneEscape(benchmark::State& state) { KeyToRecord(state, "\x1b"); }
BENCHMARK(BM_LoneEscape)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavi

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C.UTF-8");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
