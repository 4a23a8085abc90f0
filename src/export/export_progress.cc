#include "export/export_progress.h"

#include <cstdio>

namespace tavi {

ExportProgress::ExportProgress(platform::Env& env, size_t total)
    : env_(env), total_(total), shown_(total >= kProgressFrom && env.ErrorIsTerminal()) {
  Draw();
}

ExportProgress::~ExportProgress() {
  if (shown_ && width_ > 0) env_.WriteError("\r" + std::string(width_, ' ') + "\r");
}

void ExportProgress::Advance() {
  ++done_;
  Draw();
}

void ExportProgress::Draw() {
  if (!shown_) return;
  int percent = static_cast<int>(done_ * 100 / total_);
  if (percent == percent_) return;
  percent_ = percent;
  char text[80];
  int n = std::snprintf(text, sizeof text, "exporting %zu of %zu (%d%%)", done_, total_, percent);
  width_ = n > 0 ? static_cast<size_t>(n) : 0;
  env_.WriteError(std::string("\r") + text);
}

}  // namespace tavi
