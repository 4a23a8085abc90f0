// A swapped child's cost in the program itself: the round trip of a full
// index (16383 articles, 256 mails, 256 topics), the pager lines and a list
// of 800 lines to a swap file on disk and to the extended-memory store.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "pager/pager_buffer_size.h"
#include "platform/posix_env.h"
#include "process/memory_swap.h"

namespace tavi {
namespace {

struct SwappedNet {
  explicit SwappedNet(std::string swapname) {
    settings.swaplevel = 2;
    settings.swapname = std::move(swapname);
    settings.viewlinemax = 500;
    index.Allocate(16383, 256, 256);
    for (uint32_t i = 0; i < 16383; ++i) {
      index.NextArticle().set_date(i * 7u);
      index.AddArticle();
    }
    for (int i = 0; i < 256; ++i) {
      index.NextMail();
      index.AddMail();
      index.NextTopic();
      index.AddTopic();
    }
    index.Compact();
    index.ComputeNewFlags(16383u * 3);
    pager_lines = AllocateParagraphs(PagerParagraphs(settings.viewlinemax));
    list_lines = AllocateParagraphs(800 * 5);
    list_line_count = 800;
  }
  platform::PosixEnv env;
  Settings settings;
  logindex::LogIndex index;
  ParagraphBlock pager_lines;
  ParagraphBlock list_lines;
  size_t list_line_count = 0;
  SwapState state;
  MemorySwap swap{state, settings, env, index, pager_lines, list_lines, list_line_count};
};

void BM_SwapFileRoundTrip(benchmark::State& state) {
  std::filesystem::path file = std::filesystem::temp_directory_path() /
                              ("tavi-swap-bench-" + std::to_string(std::rand()) + ".swp");
  SwappedNet net(file.string());
  for (auto _ : state) {
    SwapOut(net.swap);
    SwapIn(net.swap);
  }
  if (std::filesystem::exists(file)) std::abort();  // the swap-in deletes it
}
BENCHMARK(BM_SwapFileRoundTrip)->Unit(benchmark::kMillisecond);

void BM_SwapExtendedMemoryRoundTrip(benchmark::State& state) {
  SwappedNet net("xms");
  for (auto _ : state) {
    SwapOut(net.swap);
    SwapIn(net.swap);
  }
}
BENCHMARK(BM_SwapExtendedMemoryRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavi
