#include "startup/options.h"

#include <gtest/gtest.h>

namespace tavi {
namespace {

TEST(ParseOptionsTest, GroupsAndNetArguments) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> output;
    int level;
    bool index_all;
    std::vector<std::string> nets;
  } cases[] = {
      {{"abc", "xyz"}, std::nullopt, 0, false, {"abc", "xyz"}},
      {{"-d"}, std::nullopt, 1, false, {}},
      {{"-d5i", "net"}, std::nullopt, 5, true, {"net"}},
      {{"/i", "-d", "x"}, std::nullopt, 1, true, {"x"}},
      {{"-i", "-V"}, " TＡVi  0.Z00A \n", 0, false, {}},
      {{"-?"}, "tavi [netid|filename]\n", 0, false, {}},
      {{"-"}, "不正なオプションです\n", 0, false, {}},
      {{"/x"}, "不正なオプションです\n", 0, false, {}},
      {{"net", "-iq"}, "不正なオプションです\n", 0, false, {}},
  };
  for (const auto& c : cases) {
    OptionResult r = ParseOptions(c.args);
    EXPECT_EQ(r.output, c.output) << c.args[0];
    if (c.output) {
      EXPECT_EQ(r.exit_code, 1);
      continue;
    }
    EXPECT_EQ(r.line.flags.level, c.level) << c.args[0];
    EXPECT_EQ(r.line.flags.index_all, c.index_all) << c.args[0];
    EXPECT_EQ(r.line.nets, c.nets) << c.args[0];
  }
}

}  // namespace
}  // namespace tavi
