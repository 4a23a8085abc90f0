#include "platform/break_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace tavi::platform {
namespace {

void (*HandlerOf(int sig))(int) {
  struct sigaction now{};
  sigaction(sig, nullptr, &now);
  return now.sa_handler;
}

void Counting(int) {}

TEST(BreakSignalsTest, IgnoresWhileOwnedAndPutsBack) {
  struct sigaction counting{};
  counting.sa_handler = Counting;
  struct sigaction old_int{}, old_quit{};
  sigaction(SIGINT, &counting, &old_int);
  sigaction(SIGQUIT, &counting, &old_quit);
  {
    BreakSignals breaks;
    breaks.Restore();  // never ignored: nothing to put back
    EXPECT_EQ(HandlerOf(SIGINT), &Counting);
    breaks.Ignore();
    EXPECT_EQ(HandlerOf(SIGINT), SIG_IGN);
    EXPECT_EQ(HandlerOf(SIGQUIT), SIG_IGN);
    raise(SIGINT);  // would end the test run if it were not ignored
    breaks.Restore();
    EXPECT_EQ(HandlerOf(SIGINT), &Counting);
    breaks.Ignore();  // again, around a child process
    EXPECT_EQ(HandlerOf(SIGQUIT), SIG_IGN);
  }
  // Destroying it puts the signals back too.
  EXPECT_EQ(HandlerOf(SIGQUIT), &Counting);
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
}

}  // namespace
}  // namespace tavi::platform
