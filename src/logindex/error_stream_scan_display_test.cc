#include "logindex/error_stream_scan_display.h"

#include <gtest/gtest.h>

#include "testing/memory_env.h"

namespace tavi::logindex {
namespace {

TEST(ErrorStreamScanDisplayTest, ProgressOfManyLogsWrittenOverAndCleared) {
  platform::MemoryEnv env;
  {
    ErrorStreamScanDisplay display(env);
    display.LogsRead(0, 12, "pc0601.log");
    display.LogsRead(1, 12, "pc0602.txt");
    display.LogsRead(2, 12, "a");  // shorter: the rest of the line before is blanked
    display.LogsRead(12, 12, "");
    EXPECT_EQ(env.error_output(),
              "\r0/12 pc0601.log"
              "\r1/12 pc0602.txt"
              "\r2/12 a         "
              "\r               \r");
  }
  // Nothing more from the display's end: the line was cleared already.
  EXPECT_EQ(env.error_output().substr(env.error_output().size() - 1), "\r");
}

TEST(ErrorStreamScanDisplayTest, FewLogsShowNothing) {
  platform::MemoryEnv env;
  ErrorStreamScanDisplay display(env);
  for (size_t i = 0; i <= 9; ++i) display.LogsRead(i, 9, i < 9 ? "pc.log" : "");
  EXPECT_EQ(env.error_output(), "");
}

// A long name is cut to the line's width, never inside a double-byte
// character; a scan that ends the program leaves a clean line behind.
TEST(ErrorStreamScanDisplayTest, LongNamesCutWholeAndALineLeftIsCleared) {
  platform::MemoryEnv env;
  {
    ErrorStreamScanDisplay display(env);
    // "0/10 " is 5 columns: 74 remain, and the 38th character would end at 76.
    display.LogsRead(0, 10, std::string(73, 'x') + "ロ.log");
    std::string line = "\r0/10 " + std::string(73, 'x');
    EXPECT_EQ(env.error_output(), line);
  }
  EXPECT_EQ(env.error_output(), "\r0/10 " + std::string(73, 'x') + "\r" + std::string(78, ' ') + "\r");
}

}  // namespace
}  // namespace tavi::logindex
