// The sort of the index tables and the duplicate removal, on the tables of
// the largest generated net: as a first scan leaves them (every log's
// records appended in turn), as an incremental scan leaves them (the newest
// log's records appended to a sorted table) and already sorted. Each
// iteration copies the tables in first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/exit_program.h"
#include "logindex/index_file.h"
#include "logindex/index_order.h"
#include "logindex/log_index.h"
#include "logindex/scan_context.h"
#include "logindex/scan_display.h"
#include "logindex/scanner.h"
#include "testing/log_generator.h"
#include "testing/memory_env.h"

namespace tavi::logindex {
namespace {

struct Tables {
  std::vector<ArticleRecord> articles;
  std::vector<MailRecord> mails;
  std::vector<TopicRecord> topics;
};

// Records of each log together, in log order and then in the order read.
template <typename T>
void AsAppended(std::vector<T>& records) {
  std::stable_sort(records.begin(), records.end(), [](const T& a, const T& b) {
    if (a.log_file() != b.log_file()) return a.log_file() < b.log_file();
    return a.offset() < b.offset();
  });
}

// The records of the given log moved to the end, in the order read.
template <typename T>
void NewestLogAppended(std::vector<T>& records, uint8_t newest) {
  auto tail = std::stable_partition(records.begin(), records.end(),
                                    [&](const T& r) { return r.log_file() != newest; });
  std::stable_sort(tail, records.end(),
                   [](const T& a, const T& b) { return a.offset() < b.offset(); });
}

struct SortFixture {
  SortFixture() {
    LogGenerator generator(LargestNet());
    env.AddDirectory("/logs");
    env.AddDirectory("/work");
    for (const auto& log : generator.GenerateNet()) {
      env.AddFile("/logs/" + log.name, log.text, log.stamp);
    }
    settings.netid = "pc";
    settings.logdir = "/logs/";
    settings.idxdir = "/work/";
    settings.logmax = 16383;
    try {
      AllocateLogIndex(settings, scanned);
      Scan(env, settings, scanned, display);
      // The saved index keeps every copy (uniqnote is off), sorted.
      AllocateLogIndex(settings, index);
      LoadIndex(env, settings, index, display);
    } catch (const ProgramExit& e) {
      std::fprintf(stderr, "scan failed: %s\n", e.message.c_str());
      std::abort();
    }
    sorted.articles.assign(index.articles(), index.articles() + index.article_count());
    sorted.mails.assign(index.mails(), index.mails() + index.mail_count());
    sorted.topics.assign(index.topics(), index.topics() + index.topic_count());
    first_scan = sorted;
    AsAppended(first_scan.articles);
    AsAppended(first_scan.mails);
    AsAppended(first_scan.topics);
    incremental = sorted;
    auto newest = static_cast<uint8_t>(index.log_files().size() - 1);
    NewestLogAppended(incremental.articles, newest);
    NewestLogAppended(incremental.mails, newest);
    NewestLogAppended(incremental.topics, newest);
  }

  void Load(const Tables& t) {
    index.SetCounts(t.articles.size(), t.mails.size(), t.topics.size());
    std::memcpy(index.articles(), t.articles.data(), t.articles.size() * Record::kSize);
    std::memcpy(index.mails(), t.mails.data(), t.mails.size() * Record::kSize);
    std::memcpy(index.topics(), t.topics.data(), t.topics.size() * Record::kSize);
  }

  void Run(benchmark::State& state, const Tables& t) {
    for (auto _ : state) {
      Load(t);
      SortIndex(index, progress);
      benchmark::DoNotOptimize(index.articles());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * t.articles.size()));
  }

  platform::MemoryEnv env;
  Settings settings;
  LogIndex scanned;
  SilentScanDisplay display;
  LogIndex index;
  uint16_t marks = 0;
  ProgressMarks progress{settings, display, marks};
  Tables sorted, first_scan, incremental;
};

void BM_SortIndex(benchmark::State& state, Tables SortFixture::*tables) {
  SortFixture f;
  f.Run(state, f.*tables);
}
BENCHMARK_CAPTURE(BM_SortIndex, FirstScan, &SortFixture::first_scan)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SortIndex, NewestLogAppended, &SortFixture::incremental)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SortIndex, Sorted, &SortFixture::sorted)->Unit(benchmark::kMicrosecond);

void BM_RemoveDuplicateArticles(benchmark::State& state) {
  SortFixture f;
  for (auto _ : state) {
    f.Load(f.sorted);
    RemoveDuplicateArticles(f.index);
    benchmark::DoNotOptimize(f.index.article_count());
  }
}
BENCHMARK(BM_RemoveDuplicateArticles)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavi::logindex

// main() comes with the other benchmarks of tavi_bench.
