#include "pad/signature.h"

#include <gtest/gtest.h>

#include "testing/memory_env.h"

namespace tavi {
namespace {

class SignatureTest : public ::testing::Test {
 protected:
  SignatureTest() {
    env.AddDirectory("/tmp");
    env.AddDirectory("/log");
    settings.edit_file = "/tmp/tavi.tmp";
    settings.signname = "/log/netsign.txt";
  }
  platform::MemoryEnv env;
  Settings settings;
  LineBuffer line;
};

// Only the time variables change; empty lines stay; the lines go after
// what the edit file holds, with CR LF.
TEST_F(SignatureTest, TimeVariablesReplacedAndLinesAppended) {
  env.AddFile("/tmp/tavi.tmp", "> quoted\r\n");
  env.AddFile("/log/netsign.txt",
              "--\r\n"
              "(year)/(month)/(day) (year2) (hour):(min):(sec)\r\n"
              "\r\n"
              "(handle) (id) (nl) 署名\r\n");
  AppendSignature(env, settings, line, {2001, 3, 5, 9, 5, 7});
  EXPECT_EQ(env.FileContent("/tmp/tavi.tmp"),
            "> quoted\r\n--\r\n2001/3/5 1 9:05:07\r\n\r\n(handle) (id) (nl) 署名\r\n");
}

TEST_F(SignatureTest, NoSignatureFileAddsNothing) {
  env.AddFile("/tmp/tavi.tmp", "text\r\n");
  AppendSignature(env, settings, line, {2001, 3, 5, 9, 5, 7});
  EXPECT_EQ(env.FileContent("/tmp/tavi.tmp"), "text\r\n");
}

}  // namespace
}  // namespace tavi
