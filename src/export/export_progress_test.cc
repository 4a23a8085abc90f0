/*
 * Runs ExportProgress on an in-memory environment and compares the exact bytes on its error
 * stream, while records advance and again after the destructor has run.
 */
#include "export/export_progress.h"

#include <gtest/gtest.h>

#include "testing/memory_env.h"

namespace tavi {
namespace {

TEST(ExportProgressTest, ALineRedrawnAtEveryPercentOnATerminal) {
  platform::MemoryEnv env;
  env.SetErrorIsTerminal(true);
  {
    ExportProgress progress(env, 4000);
    EXPECT_EQ(env.error_output(), "\rexporting 0 of 4000 (0%)");
    // 39 * 100 / 4000 truncates to 0, the percentage already shown, so nothing is drawn; the
    // fortieth call gives 1.
    for (int i = 0; i < 39; ++i) progress.Advance();
    EXPECT_EQ(env.error_output(), "\rexporting 0 of 4000 (0%)");
    progress.Advance();
    EXPECT_EQ(env.error_output(), "\rexporting 0 of 4000 (0%)\rexporting 40 of 4000 (1%)");
    for (int i = 40; i < 4000; ++i) progress.Advance();
    EXPECT_TRUE(env.error_output().ends_with("\rexporting 4000 of 4000 (100%)"));
  }
  // Cleared at the end, so that the summary or a message starts on a clean line.
  const std::string last = "exporting 4000 of 4000 (100%)";
  EXPECT_TRUE(env.error_output().ends_with(last + "\r" + std::string(last.size(), ' ') + "\r"));
  size_t draws = 0;
  for (char c : env.error_output()) draws += c == '\r';
  // One carriage return for each percentage from 0 to 100, and two from the clearing, before and
  // after the spaces.
  EXPECT_EQ(draws, 101u + 2u);
}

TEST(ExportProgressTest, NothingForASmallNetOrWithoutATerminal) {
  for (bool terminal : {false, true}) {
    platform::MemoryEnv env;
    env.SetErrorIsTerminal(terminal);
    // Either case fails just one condition: 1999 records on a terminal, or 50000 without one.
    size_t total = terminal ? kProgressFrom - 1 : 50000;
    {
      ExportProgress progress(env, total);
      for (size_t i = 0; i < total; ++i) progress.Advance();
    }
    EXPECT_EQ(env.error_output(), "") << terminal;
  }
}

}  // namespace
}  // namespace tavi
