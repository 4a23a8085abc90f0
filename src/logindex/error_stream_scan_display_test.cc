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
              "\rscanned 0 of 12 logs: pc0601.log"
              "\rscanned 1 of 12 logs: pc0602.txt"
              "\rscanned 2 of 12 logs: a         "
              "\r                                \r");
  }
  // Nothing more from the display's end: the line was cleared already.
  EXPECT_EQ(env.error_output().substr(env.error_output().size() - 1), "\r");
}

// A log named with an escape sequence (one that sets the terminal's title)
// is shown with its control bytes in caret form: none reaches the terminal,
// and the line is cut to its width as shown.
TEST(ErrorStreamScanDisplayTest, ControlBytesOfANameAreShownInCaretForm) {
  platform::MemoryEnv env;
  ErrorStreamScanDisplay display(env);
  display.LogsRead(0, 10, "pc\x1b]0;pwned\x07.log");
  display.LogsRead(1, 10, "pc\r\n\x1b[2J.log");
  display.LogsRead(2, 10, std::string(60, '\x07'));
  EXPECT_EQ(env.error_output(),
            "\rscanned 0 of 10 logs: pc^[]0;pwned^G.log"
            "\rscanned 1 of 10 logs: pc^M^J^[[2J.log   "
            "\rscanned 2 of 10 logs: " + [] {
              std::string bells;
              for (int i = 0; i < 28; ++i) bells += "^G";
              return bells + "^";  // 57 columns
            }());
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
    // "scanned 0 of 10 logs: " is 22 columns: 57 remain, which the double-byte
    // character after 56 letters would pass.
    display.LogsRead(0, 10, std::string(56, 'x') + "ロ.log");
    std::string line = "\rscanned 0 of 10 logs: " + std::string(56, 'x');
    EXPECT_EQ(env.error_output(), line);
  }
  EXPECT_EQ(env.error_output(), "\rscanned 0 of 10 logs: " + std::string(56, 'x') + "\r" +
                                    std::string(78, ' ') + "\r");
}

}  // namespace
}  // namespace tavi::logindex
