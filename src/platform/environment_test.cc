/*
 * Checks that only the whole name matches, that the first '=' ends it, and that an empty value
 * differs from an absent variable.
 */
#include "platform/environment.h"

#include <gtest/gtest.h>

namespace tavi::platform {
namespace {

TEST(EnvironmentTest, FindsTheValueOfTheWholeName) {
  std::vector<std::string> env = {"COMSPECX=no", "COMSPEC=/bin/sh", "A=b=c", "E="};
  EXPECT_EQ(FindEnvironmentValue(env, "COMSPEC"), "/bin/sh");
  EXPECT_EQ(FindEnvironmentValue(env, "A"), "b=c");
  EXPECT_EQ(FindEnvironmentValue(env, "B"), std::nullopt);
  EXPECT_EQ(FindEnvironmentValue(env, "E"), "");
}

}  // namespace
}  // namespace tavi::platform
