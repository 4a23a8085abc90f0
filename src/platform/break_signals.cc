/*
 * Switches SIGINT and SIGQUIT between ignored and the dispositions saved by the first Ignore;
 * destruction restores them as well.
 */
#include "platform/break_signals.h"

#include <signal.h>

namespace tavi::platform {

struct BreakSignals::Saved {
  bool valid = false;
  struct sigaction interrupt{};
  struct sigaction quit{};
};

BreakSignals::BreakSignals() : saved_(std::make_unique<Saved>()) {}

BreakSignals::~BreakSignals() { Restore(); }

void BreakSignals::Ignore() {
  struct sigaction ignore{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // Saving again on a repeated call would record SIG_IGN as the disposition to put back.
  if (!saved_->valid) {
    sigaction(SIGINT, &ignore, &saved_->interrupt);
    sigaction(SIGQUIT, &ignore, &saved_->quit);
    saved_->valid = true;
  } else {
    sigaction(SIGINT, &ignore, nullptr);
    sigaction(SIGQUIT, &ignore, nullptr);
  }
  ignoring_ = true;
}

void BreakSignals::Restore() {
  // A second Restore, such as the destructor's, must not overwrite a disposition set since.
  if (!saved_->valid || !ignoring_) return;
  sigaction(SIGINT, &saved_->interrupt, nullptr);
  sigaction(SIGQUIT, &saved_->quit, nullptr);
  ignoring_ = false;
}

}  // namespace tavi::platform
