// STOP and CTRL+C: SIGINT and SIGQUIT are ignored while the program owns the
// terminal, and put back as they were for child processes and at exit.
#ifndef TAVI_PLATFORM_BREAK_SIGNALS_H_
#define TAVI_PLATFORM_BREAK_SIGNALS_H_

#include <memory>

namespace tavi::platform {

class BreakSignals {
 public:
  BreakSignals();
  ~BreakSignals();
  BreakSignals(const BreakSignals&) = delete;
  BreakSignals& operator=(const BreakSignals&) = delete;

  // Ignores both signals; the dispositions found the first time are kept.
  void Ignore();
  // Puts the kept dispositions back (nothing when Ignore never ran).
  void Restore();
  bool ignoring() const { return ignoring_; }

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
  bool ignoring_ = false;
};

}  // namespace tavi::platform

#endif  // TAVI_PLATFORM_BREAK_SIGNALS_H_
