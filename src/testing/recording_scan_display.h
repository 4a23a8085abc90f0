// A scan display for tests: records every request as one line of text and
// plays back scripted key presses and answers.
#ifndef TAVI_TESTING_RECORDING_SCAN_DISPLAY_H_
#define TAVI_TESTING_RECORDING_SCAN_DISPLAY_H_

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "logindex/scan_display.h"

namespace tavi::logindex {

class RecordingScanDisplay : public ScanDisplay {
 public:
  void DrawFrame(std::string_view title) override { Record("frame:" + std::string(title)); }
  void MessageLine(std::string_view text) override { Record("message:" + std::string(text)); }
  int LastRow() const override { return last_row; }
  void PutText(int row, int column, uint16_t attribute, std::string_view text) override {
    char head[40];
    std::snprintf(head, sizeof head, "mark:%d,%d,%04X:", row, column, attribute);
    Record(head + std::string(text));
  }
  // Pops the next scripted key: true stands for ESC. No script, no key.
  bool AbortKeyPressed() override {
    ++polls;
    if (keys.empty()) return false;
    bool esc = keys.front();
    keys.pop_front();
    return esc;
  }
  bool AnswerIsYes() override {
    bool yes = !answers.empty() && answers.front();
    if (!answers.empty()) answers.pop_front();
    Record(yes ? "answer:yes" : "answer:no");
    return yes;
  }
  void SetStatusAttribute(uint16_t attribute) override {
    char text[20];
    std::snprintf(text, sizeof text, "status:%04X", attribute);
    Record(text);
  }
  void Idle() override { ++idle_calls; }
  void ShowWaiting(std::string_view text) override { Record("waiting:" + std::string(text)); }
  void LogsRead(size_t done, size_t total, std::string_view next) override {
    Record("logs:" + std::to_string(done) + "/" + std::to_string(total) + ":" + std::string(next));
  }

  // The recorded lines that begin with a prefix ("mark:", "message:" ...).
  std::vector<std::string> With(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& e : events) {
      if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e);
    }
    return out;
  }

  std::vector<std::string> events;
  std::deque<bool> keys;
  std::deque<bool> answers;
  int last_row = 24;
  int polls = 0;
  int idle_calls = 0;

 private:
  void Record(std::string e) { events.push_back(std::move(e)); }
};

}  // namespace tavi::logindex

#endif  // TAVI_TESTING_RECORDING_SCAN_DISPLAY_H_
