#include "startup/net_control.h"

#include <gtest/gtest.h>

#include "startup/test_app.h"

namespace tavi {
namespace {

TEST(OpenNetTest, CapacityErrors) {
  struct Case {
    std::string section, message;
  } cases[] = {
      {"viewlinemax 9", "viewlinemax が小さすぎます"},
      {"viewlinemax 810", "viewlinemax が大きすぎます"},
      {"logmax 16384", "logmax が大きすぎます"},
      {"mailmax 16384", "mailmax が大きすぎます"},
      {"topicmax 16384", "topicmax が大きすぎます"},
      {"viewlinemax 809\nlogmax 16383\nmailmax 16383\ntopicmax 16383", "(returned)"},
  };
  for (const auto& c : cases) {
    TestApp t("netid n\n" + c.section + "\n");
    EXPECT_EQ(ExitMessageOf([&] { OpenNet(t.app, "n"); }), c.message) << c.section;
  }
}

}  // namespace
}  // namespace tavi
