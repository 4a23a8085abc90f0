// The scan in process, over the largest generated net held in memory: the
// cost of the scan itself, without process start-up or the disk.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "base/exit_program.h"
#include "logindex/log_index.h"
#include "logindex/scan_display.h"
#include "logindex/scanner.h"
#include "testing/log_generator.h"
#include "testing/memory_env.h"

namespace tavi::logindex {
namespace {

// Generates the net once and keeps it in memory with its settings and index, so each benchmark
// below picks its case by what it leaves in the Env before calling Scan: no index, a current
// index, or an old index beside a grown log.
struct Net {
  explicit Net(bool incremental) {
    LogGenerator generator(LargestNet());
    env.AddDirectory("/logs");
    env.AddDirectory("/work");
    for (const auto& log : generator.GenerateNet()) {
      env.AddFile("/logs/" + log.name, log.text, log.stamp);
      last = log;
    }
    // Drawn from the same generator after GenerateNet, and kept out of the Env until a benchmark
    // adds it.
    next = generator.NextConnection(1000000);
    settings.netid = "pc";
    settings.logdir = "/logs/";
    settings.idxdir = "/work/";
    settings.logmax = 16383;
    settings.incremental = incremental;
  }
  void Scan() {
    // The tables are allocated anew for each scan, so this cost is part of every timed iteration.
    AllocateLogIndex(settings, index);
    try {
      logindex::Scan(env, settings, index, display);
    } catch (const ProgramExit& e) {
      std::fprintf(stderr, "scan failed: %s\n", e.message.c_str());
      std::abort();
    }
  }
  platform::MemoryEnv env;
  Settings settings;
  LogIndex index;
  SilentScanDisplay display;
  GeneratedLog last;
  std::string next;
};

void BM_ColdScan(benchmark::State& state) {
  Net net(false);
  for (auto _ : state) {
    // Each scan saves an index, which the next iteration would otherwise find.
    net.env.Remove("/work/pctavi.idx");
    net.Scan();
  }
  // A fixed nominal size, not measured: a change to LargestNet shifts the reported rate unless
  // this number follows.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 9000000);
}
BENCHMARK(BM_ColdScan)->Unit(benchmark::kMillisecond);

void BM_UnchangedScan(benchmark::State& state) {
  Net net(false);
  // This untimed scan leaves the index that the timed ones find.
  net.Scan();
  for (auto _ : state) net.Scan();
}
BENCHMARK(BM_UnchangedScan)->Unit(benchmark::kMillisecond);

void BM_AppendOneMegabyte(benchmark::State& state) {
  Net net(true);
  net.Scan();
  // Copied, since the timed scans write to this same path.
  std::string saved = *net.env.FileContent("/work/pctavi.idx");
  for (auto _ : state) {
    state.PauseTiming();
    net.env.AddFile("/work/pctavi.idx", saved);
    // Built from the original text each time, so the log grows by one `next` only, however many
    // iterations run; the later stamp marks it as changed against the restored index.
    net.env.AddFile("/logs/" + net.last.name, net.last.text + net.next, net.last.stamp + 2);
    state.ResumeTiming();
    net.Scan();
  }
}
BENCHMARK(BM_AppendOneMegabyte)->Unit(benchmark::kMillisecond);

void BM_OneMegabyteAlone(benchmark::State& state) {
  Net net(true);
  platform::MemoryEnv alone;
  alone.AddDirectory("/logs");
  alone.AddDirectory("/work");
  // Only the new text, without the older logs or a saved index: a baseline for
  // BM_AppendOneMegabyte.
  alone.AddFile("/logs/" + net.last.name, net.next, net.last.stamp + 2);
  Settings settings = net.settings;
  LogIndex index;
  SilentScanDisplay display;
  for (auto _ : state) {
    alone.Remove("/work/pctavi.idx");
    AllocateLogIndex(settings, index);
    Scan(alone, settings, index, display);
  }
}
BENCHMARK(BM_OneMegabyteAlone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavi::logindex

// main() comes with the other benchmarks of tavi_bench.
