// The note reader on the largest generated net: one article loaded from its
// log into the pager's buffer, and loaded and drawn (the reader entered,
// the article shown, left with ESC), the logs held in memory.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "base/exit_program.h"
#include "config/key_binding_parser.h"
#include "logindex/scan_display.h"
#include "logindex/scanner.h"
#include "pager/pager_buffer_size.h"
#include "record/article_loader.h"
#include "record/note_summary.h"
#include "testing/app_fixture.h"
#include "testing/log_generator.h"
#include "views/note_reader.h"

namespace tavi {
namespace {

struct LargestNet : AppFixture {
  LargestNet() {
    Settings& s = app.settings;
    SetDefaultBindings(s.bindings);
    s.savertime = 0;
    s.netid = "pc";
    s.logdir = "/logs/";
    s.idxdir = "/work/";
    s.logmax = 16383;
    test.env.AddDirectory("/logs");
    test.env.AddDirectory("/work");
    logindex::LogGenerator generator(logindex::LargestNet());
    for (const auto& log : generator.GenerateNet()) {
      test.env.AddFile("/logs/" + log.name, log.text, log.stamp);
    }
    logindex::SilentScanDisplay display;
    try {
      logindex::AllocateLogIndex(s, app.log_index);
      logindex::Scan(app.env, s, app.log_index, display);
    } catch (const ProgramExit& e) {
      std::fprintf(stderr, "scan failed: %s\n", e.message.c_str());
      std::abort();
    }
    app.pager.lines = AllocateParagraphs(PagerParagraphs(s.viewlinemax));
    app.pager.capacity = s.viewlinemax;
  }
  // Articles spread over the whole table, so that every log and board is met.
  size_t Article(int64_t iteration) const {
    return static_cast<size_t>(iteration * 7919) % app.log_index.article_count();
  }
};

void BM_LoadArticle(benchmark::State& state) {
  LargestNet net;
  int64_t i = 0;
  for (auto _ : state) {
    size_t article = net.Article(i++);
    net.app.reading.note = SummarizeNote(net.app.log_index, article);
    LoadArticle(RecordPartsOf(net.app.views), article);
    benchmark::DoNotOptimize(net.app.pager.total_lines);
  }
}
BENCHMARK(BM_LoadArticle)->Unit(benchmark::kMicrosecond);

void BM_ShowArticle(benchmark::State& state) {
  LargestNet net;
  int64_t i = 0;
  for (auto _ : state) {
    net.app.reading.current_article = static_cast<long>(net.Article(i++));
    net.terminal->AddChar(0x1b);
    benchmark::DoNotOptimize(NoteReader(net.app.views));
  }
}
BENCHMARK(BM_ShowArticle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavi
