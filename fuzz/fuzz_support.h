// What the fuzz targets share: cutting one input into the files a target
// needs, the report of a broken expectation, and a net in memory whose index
// can be listed and compared.
#ifndef TAVI_FUZZ_FUZZ_SUPPORT_H_
#define TAVI_FUZZ_FUZZ_SUPPORT_H_

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "logindex/log_index.h"
#include "platform/packed_time.h"
#include "testing/memory_env.h"

namespace tavi::fuzz {

// Each target defines this; fuzz_entry.cc hands it every input.
void FuzzOne(std::string_view data);

// Parts of one input are cut at this line ("--8<--" and CR LF), so that a
// target reading several files takes them from one input and every part
// stays text the mutations can work on.
inline constexpr std::string_view kPartSeparator = "--8<--\r\n";

// At most `count` parts; the last takes the rest. Missing parts are empty.
inline std::vector<std::string_view> SplitParts(std::string_view data, size_t count) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < count) {
    size_t at = data.find(kPartSeparator);
    if (at == std::string_view::npos) break;
    parts.push_back(data.substr(0, at));
    data.remove_prefix(at + kPartSeparator.size());
  }
  parts.push_back(data);
  parts.resize(count);
  return parts;
}

inline std::string JoinParts(const std::vector<std::string>& parts) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += kPartSeparator;
    out += parts[i];
  }
  return out;
}

// A broken expectation: the input is a finding like a crash.
[[noreturn]] inline void Finding(std::string_view what, std::string_view detail = "") {
  std::fprintf(stderr, "fuzz finding: %.*s\n%.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline uint32_t Day(int year, int month, int day, int hour = 0) {
  return platform::PackDateTime({year, month, day, hour, 0, 0});
}

// Every table of an index as text, each record with its log and board
// named, so that indexes whose logs or boards were numbered in another
// order still compare equal when they hold the same. Without `unread` the
// log files' stamps and the empty logs are left out: what a scan that read
// nothing registers and does not save.
inline std::string Listing(const logindex::LogIndex& index, bool unread = true) {
  std::string out;
  auto log = [&](size_t k) {
    return k < index.log_files().size() ? index.log_files()[k].name : "?" + std::to_string(k);
  };
  auto board = [&](size_t k) {
    return k < index.boards().size() ? index.boards()[k] : "?" + std::to_string(k);
  };
  for (size_t i = 0; i < index.article_count(); ++i) {
    const logindex::ArticleRecord& a = index.article(i);
    out += "article " + board(a.board()) + " " + std::to_string(a.note()) + "." +
           std::to_string(a.response()) + " " + std::to_string(a.date()) + " " +
           std::to_string(a.flags()) + " " + log(a.log_file()) + "@" + std::to_string(a.offset()) +
           "\n";
  }
  for (size_t i = 0; i < index.mail_count(); ++i) {
    const logindex::MailRecord& m = index.mail(i);
    out += "mail " + std::to_string(m.date()) + " " + log(m.log_file()) + "@" +
           std::to_string(m.offset()) + "\n";
  }
  for (size_t i = 0; i < index.topic_count(); ++i) {
    const logindex::TopicRecord& t = index.topic(i);
    out += "topic " + std::to_string(t.number()) + " " + std::to_string(t.date()) + " " +
           log(t.log_file()) + "@" + std::to_string(t.offset()) + "\n";
  }
  std::vector<std::string> logs;
  for (const logindex::LogFileEntry& e : index.log_files()) {
    if (!unread && e.size == 0) continue;
    logs.push_back("log " + e.name + " " + (unread ? std::to_string(e.stamp) : "-") + " " +
                   std::to_string(e.size) +
                   " " + std::to_string(e.lines) + "\n");
  }
  std::sort(logs.begin(), logs.end());
  for (const std::string& l : logs) out += l;
  out += "styles " + std::to_string(index.subject_style) + " " +
         std::to_string(index.header_style) + "\n";
  return out;
}

}  // namespace tavi::fuzz

#endif  // TAVI_FUZZ_FUZZ_SUPPORT_H_
