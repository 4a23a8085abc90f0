// The pager over a 100-line article: one line scroll, one page down (the
// `right` key: a full draw) and one smooth page (the `forward` key), in the
// cell model alone, which is the program's own work; and the line scroll
// again with the presenter sending it to a terminal written into a file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "base/memory_services.h"
#include "pad/pad_check.h"
#include "pager/pager.h"
#include "pager/pager_buffer.h"
#include "pager/pager_buffer_size.h"
#include "pager/pager_view.h"
#include "platform/tty_terminal.h"
#include "testing/screen_fixture.h"

namespace tavi {
namespace {

constexpr int kHeaderLines = 4;
constexpr int kBodyLines = 100;

// A screen without a terminal and the pager's buffer holding an article: a
// four-line header and 100 body lines of mixed Japanese and ASCII text.
struct Article {
  explicit Article(bool highspeed) {
    parts.settings.highspeed = highspeed;
    int total = kHeaderLines + kBodyLines;
    buffer.lines = AllocateParagraphs(PagerParagraphs(total));
    buffer.capacity = total;
    buffer.header_lines = kHeaderLines;
    buffer.total_lines = total;
    buffer.SetLine(0, "[ RESPONSE: 12-3 ] 2026/01/05 21:40  PCS00001  ハンドル名");
    buffer.SetLine(1, "Subject: 読み込みの速さについて (Re: ページャの件)");
    buffer.SetLine(2, "");
    buffer.SetLine(3, kPagerSeparator);
    for (int i = 0; i < kBodyLines; ++i) {
      std::string line = i % 5 == 4 ? "" : "> 行 " + std::to_string(i) +
                                                ": 画面の一行ずつの送りは速くなければなりません。"
                                                "\tscroll test line";
      buffer.SetLine(kHeaderLines + i, line);
    }
  }
  platform::MemoryEnv env;
  ScreenParts parts{env};
  PagerBuffer buffer;
};

// Scrolls one line each iteration, turning at either end of the text.
void ScrollBackAndForth(PagerView& view, ScrollDirection& direction) {
  if (!view.ScrollLine(direction)) {
    direction = direction == ScrollDirection::kDown ? ScrollDirection::kUp : ScrollDirection::kDown;
    view.ScrollLine(direction);
  }
}

void BM_PagerScrollOneLine(benchmark::State& state) {
  Article a(state.range(0) != 0);
  PagerView view(a.parts.screen, a.buffer, kPagerGuide, false);
  view.FullDraw();
  ScrollDirection direction = ScrollDirection::kDown;
  for (auto _ : state) ScrollBackAndForth(view, direction);
}
BENCHMARK(BM_PagerScrollOneLine)->ArgName("highspeed")->Arg(1)->Arg(0);

// One page down, the `right` key; at the last page the first page is
// drawn instead, which costs the same full draw.
void BM_PagerPageDown(benchmark::State& state) {
  Article a(state.range(0) != 0);
  PagerView view(a.parts.screen, a.buffer, kPagerGuide, false);
  view.FullDraw();
  for (auto _ : state) {
    int before = view.offset();
    view.PageDown();
    if (view.offset() == before) view.FirstPage();
  }
}
BENCHMARK(BM_PagerPageDown)->ArgName("highspeed")->Arg(1)->Arg(0);

// The `forward` key: a page less three lines, one line at a time.
void BM_PagerSmoothPage(benchmark::State& state) {
  Article a(true);
  PagerView view(a.parts.screen, a.buffer, kPagerGuide, false);
  view.FullDraw();
  ScrollDirection direction = ScrollDirection::kDown;
  for (auto _ : state) {
    if (!view.SmoothPage(direction)) {
      direction = direction == ScrollDirection::kDown ? ScrollDirection::kUp : ScrollDirection::kDown;
      view.SmoothPage(direction);
    }
  }
}
BENCHMARK(BM_PagerSmoothPage);

// The line scroll shown: the presenter (ncursesw) writing the change to a
// terminal in a file; bytes sent per scroll as a counter.
void BM_PagerScrollOneLinePresented(benchmark::State& state) {
  Article a(true);
  FILE* in = std::fopen("/dev/null", "r");
  FILE* out = std::tmpfile();
  std::unique_ptr<platform::Terminal> terminal =
      platform::OpenStreamTerminal("xterm-256color", in, out, 25, 80);
  PagerView view(a.parts.screen, a.buffer, kPagerGuide, false);
  view.FullDraw();
  terminal->Present(a.parts.state.cells.Grid());
  long before = std::ftell(out);
  ScrollDirection direction = ScrollDirection::kDown;
  for (auto _ : state) {
    ScrollBackAndForth(view, direction);
    terminal->Present(a.parts.state.cells.Grid());
  }
  state.counters["bytes_per_scroll"] = benchmark::Counter(
      static_cast<double>(std::ftell(out) - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PagerScrollOneLinePresented);

}  // namespace
}  // namespace tavi
