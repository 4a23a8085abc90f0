/*
 * Counts finished records and redraws one status line when the whole percentage changes; percent_
 * remembers what was last drawn.
 */
#include "export/export_progress.h"

#include <cstdio>

#include "platform/printable_text.h"

namespace tavi {

ExportProgress::ExportProgress(platform::Env& env, size_t total)
    : env_(env), line_(env), total_(total), shown_(total >= kProgressFrom && env.ErrorIsTerminal()) {
  Draw();
}

ExportProgress::~ExportProgress() {
  line_.Clear();
}

void ExportProgress::Advance() {
  ++done_;
  Draw();
}

void ExportProgress::Note(const std::string& line) {
  line_.Clear();
  env_.WriteError(platform::PrintableText(line, "\n"));
  // No real percentage is -1, so Draw repaints even though done_ has not moved.
  percent_ = -1;
  Draw();
}

void ExportProgress::Draw() {
  if (!shown_) return;
  // A shown line implies total_ >= kProgressFrom, so no division by zero; 1999 of 2000 truncates
  // to 99.
  int percent = static_cast<int>(done_ * 100 / total_);
  if (percent == percent_) return;
  percent_ = percent;
  char text[80];
  int n = std::snprintf(text, sizeof text, "exporting %zu of %zu (%d%%)", done_, total_, percent);
  line_.Show(std::string(text, n > 0 ? static_cast<size_t>(n) : 0));
}

}  // namespace tavi
