// The export's progress: "exporting N of M" on the standard error stream,
// redrawn in place, for nets large enough to take a moment, and only when
// the stream is a terminal (a script's log gets no carriage returns).
#ifndef TAVI_EXPORT_EXPORT_PROGRESS_H_
#define TAVI_EXPORT_EXPORT_PROGRESS_H_

#include <cstddef>
#include <string>

#include "base/stderr_status_line.h"
#include "platform/env.h"

namespace tavi {

// Nets with fewer records are written before a line would be read.
inline constexpr size_t kProgressFrom = 2000;

class ExportProgress {
 public:
  ExportProgress(platform::Env& env, size_t total);
  // Clears the line, so that whatever is written next starts on a clean one.
  ~ExportProgress();
  ExportProgress(const ExportProgress&) = delete;
  ExportProgress& operator=(const ExportProgress&) = delete;

  // One more record written; the line is redrawn at every percent.
  void Advance();
  // A line of its own on the standard error stream, the progress drawn again
  // below it.
  void Note(const std::string& line);

 private:
  void Draw();

  platform::Env& env_;
  StderrStatusLine line_;
  size_t total_;
  size_t done_ = 0;
  bool shown_;
  int percent_ = -1;
};

}  // namespace tavi

#endif  // TAVI_EXPORT_EXPORT_PROGRESS_H_
