// The logs of a generated net, in memory or in a directory of their own under
// /tmp (removed with them), and the scan that every view benchmark starts
// from: a benchmark has no error path, so a failed scan aborts.
#ifndef TAVI_BENCH_GENERATED_NET_LOGS_H_
#define TAVI_BENCH_GENERATED_NET_LOGS_H_

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/exit_program.h"
#include "config/settings.h"
#include "logindex/log_index.h"
#include "logindex/scan_display.h"
#include "logindex/scanner.h"
#include "platform/posix_env.h"
#include "testing/log_generator.h"
#include "testing/memory_env.h"

namespace tavi {

class GeneratedNetLogs {
 public:
  GeneratedNetLogs(const logindex::NetShape& shape, bool on_disk) {
    if (on_disk) {
      char dir[] = "/tmp/tavi-bench-XXXXXX";
      if (mkdtemp(dir) == nullptr) std::abort();
      dir_ = dir;
      std::filesystem::create_directories(dir_ + "/logs");
      std::filesystem::create_directories(dir_ + "/work");
      env_ = std::make_unique<platform::PosixEnv>();
    } else {
      auto memory = std::make_unique<platform::MemoryEnv>();
      memory->AddDirectory("/logs");
      memory->AddDirectory("/work");
      memory_ = memory.get();
      env_ = std::move(memory);
    }
    logindex::LogGenerator generator(shape);
    for (const auto& log : generator.GenerateNet()) {
      std::string path = dir_ + "/logs/" + log.name;
      if (memory_ != nullptr) {
        memory_->AddFile(path, log.text, log.stamp);
      } else {
        std::ofstream(path, std::ios::binary) << log.text;
      }
    }
  }
  ~GeneratedNetLogs() {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  GeneratedNetLogs(const GeneratedNetLogs&) = delete;
  GeneratedNetLogs& operator=(const GeneratedNetLogs&) = delete;

  platform::Env& env() { return *env_; }
  // Null for logs on disk.
  platform::MemoryEnv* memory() { return memory_; }
  // Points the settings at the logs and the index beside them.
  void Configure(Settings& s) const {
    s.netid = "pc";
    s.logdir = dir_ + "/logs/";
    s.idxdir = dir_ + "/work/";
  }
  // Scans the logs into `index` with the settings Configure prepared.
  void Scan(Settings& s, logindex::LogIndex& index) {
    logindex::SilentScanDisplay display;
    try {
      logindex::AllocateLogIndex(s, index);
      logindex::Scan(*env_, s, index, display);
    } catch (const ProgramExit& e) {
      std::fprintf(stderr, "scan failed: %s\n", e.message.c_str());
      std::abort();
    }
  }

 private:
  std::string dir_;  // empty: the logs are in memory
  std::unique_ptr<platform::Env> env_;
  platform::MemoryEnv* memory_ = nullptr;
};

}  // namespace tavi

#endif  // TAVI_BENCH_GENERATED_NET_LOGS_H_
