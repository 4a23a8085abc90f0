#include "config/program_defaults.h"

#include <gtest/gtest.h>

#include "config/key_table.h"
#include "testing/test_config.h"

namespace tavi {
namespace {

// The user's editor as the environment names it; the configuration file has
// the last word.
TEST(ProgramDefaultsTest, EditorFromTheEnvironmentUnlessTheFileSetsOne) {
  struct Case {
    std::vector<std::string> environment;
    std::string config_file, editor, config;
  } cases[] = {
      {{}, "", "vi", "vi (file)"},
      {{"EDITOR=nano"}, "", "nano", "nano (file)"},
      {{"EDITOR=nano", "VISUAL=vim -n"}, "", "vim -n", "vim -n (file)"},
      {{"VISUAL=", "EDITOR=emacs"}, "", "emacs", "emacs (file)"},  // empty counts as unset
      {{"EDITOR=nano"}, "editor jed\n", "jed", "nano (file)"},
      {{"EDITOR=nano"}, "config mg (file)\n", "nano", "mg (file)"},
  };
  for (const Case& c : cases) {
    TestConfig t(c.config_file);
    t.env.SetEnvironment(c.environment);
    ResetSettings(t.reading);
    EXPECT_EQ(t.settings.editor, c.editor) << c.config_file;
    EXPECT_EQ(t.settings.config, c.config) << c.config_file;
    EXPECT_EQ(t.settings.formatter, "");
    EXPECT_EQ(t.settings.encoder, "ish (file) /s8 /so");
  }
}

}  // namespace
}  // namespace tavi
