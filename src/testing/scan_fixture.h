// A net in memory for scanner tests: logs in /log/, the index in /idx/,
// netid "pc", a recording display, and helpers to write logs and to run a
// scan as a net opening would.
#ifndef TAVI_TESTING_SCAN_FIXTURE_H_
#define TAVI_TESTING_SCAN_FIXTURE_H_

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "base/exit_program.h"
#include "logindex/index_file.h"
#include "logindex/log_index.h"
#include "logindex/scanner.h"
#include "platform/packed_time.h"
#include "testing/memory_env.h"
#include "testing/recording_scan_display.h"

namespace tavi::logindex {

// Lines joined with CR LF, as the macro systems write them.
inline std::string CrLf(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

inline uint32_t Day(int year, int month, int day, int hour = 0) {
  return platform::PackDateTime({year, month, day, hour, 0, 0});
}

class ScanFixture : public ::testing::Test {
 protected:
  ScanFixture() {
    env.AddDirectory("/log");
    env.AddDirectory("/idx");
    settings().logdir = "/log/";
    settings().idxdir = "/idx/";
    settings().netid = "pc";
  }

  Settings& settings() { return settings_; }
  LogIndex& index() { return index_; }
  std::string IndexPath() const { return "/idx/pctavi.idx"; }

  void AddLog(std::string_view name, std::string_view text, uint32_t stamp = Day(1995, 6, 10)) {
    env.AddFile(std::string("/log/") + std::string(name), text, stamp);
  }
  void AppendLog(std::string_view name, std::string_view text, uint32_t stamp) {
    std::string path = std::string("/log/") + std::string(name);
    env.AddFile(path, *env.FileContent(path) + std::string(text), stamp);
  }

  // Opens the net once: allocation, then the scan; "" on success, else the
  // fatal message.
  std::string Scan() {
    display = RecordingScanDisplay();
    display.keys = keys;
    display.answers = answers;
    try {
      AllocateLogIndex(settings(), index());
      logindex::Scan(env, settings(), index(), display);
      return "";
    } catch (const ProgramExit& exit) {
      return exit.message;
    }
  }

  platform::MemoryEnv env;
  Settings settings_;
  LogIndex index_;
  RecordingScanDisplay display;
  std::deque<bool> keys;
  std::deque<bool> answers;
};

}  // namespace tavi::logindex

#endif  // TAVI_TESTING_SCAN_FIXTURE_H_
