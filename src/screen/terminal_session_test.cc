#include "screen/terminal_session.h"

#include <gtest/gtest.h>

#include <memory>

#include "testing/screen_fixture.h"

namespace tavi {
namespace {

// The terminal comes from the Env: none there ends the program before
// anything is drawn; one there is taken once it is wanted, and given back.
TEST(TerminalSessionTest, TheTerminalIsTheEnvs) {
  platform::MemoryEnv env;
  ScreenParts none(env);
  EXPECT_EQ(ExitMessageOf([&] { TakeTerminal(none.screen); }), kNoTerminalMessage);
  EXPECT_EQ(none.state.terminal, nullptr);

  auto fake = std::make_unique<platform::FakeTerminal>(30);
  platform::FakeTerminal* terminal = fake.get();
  env.SetTerminal(std::move(fake));
  ScreenParts parts(env);
  EXPECT_FALSE(EnsureTerminal(parts.screen));  // not wanted yet
  RequestTerminal(parts.screen);
  EXPECT_TRUE(EnsureTerminal(parts.screen));
  EXPECT_EQ(parts.state.terminal.get(), terminal);
  EXPECT_EQ(parts.state.cells.rows(), 30);
  ReleaseTerminal(parts.screen);
  EXPECT_EQ(parts.state.terminal, nullptr);
}

}  // namespace
}  // namespace tavi
