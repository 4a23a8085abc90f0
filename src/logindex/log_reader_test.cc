#include "logindex/log_reader.h"

#include <gtest/gtest.h>

#include "platform/memory_env.h"
#include "screen/file_services.h"

namespace tavi::logindex {
namespace {

// The scanner's reader must give exactly the lines and offsets of the
// text-mode line reader, from any start offset.
TEST(LogReaderTest, AgreesWithTheTextModeLineReader) {
  std::string kanji;  // 2-byte characters, the 255-byte cut falls inside one
  while (kanji.size() < 300) kanji += "表示";
  const std::string texts[] = {
      "",
      "one line without an end",
      "a\r\nb\r\n\r\nc\r\n",
      "lf only\nand cr\rinside\r\r\n",
      "stop here\r\n\x1A" "after the end\r\n",
      "end marker\x1A inside a line\r\n",
      "cr at the end\r",
      std::string(255, 'x') + "\r\n" + std::string(255, 'y') + "\n" + std::string(254, 'z') + "\r\n",
      std::string(255, 'x') + "\r\n" + std::string(256, 'y'),
      "a" + kanji + "\r\n" + kanji + "\r\nafter\r\n",
      std::string(200000, 'q') + "\r\nshort\r\n",  // longer than the buffer
      std::string(70000, '\n'),
      std::string(70000, 'w') + "\r\n\x1A" "rest\r\n",     // the end marker in a later block
      std::string(65535, 'a') + "\r\n" + "b\r\n",           // CR LF across the block end
      std::string(65534, 'a') + "\r\n" + std::string(65530, 'c') + "\r\nd\r\n",
  };
  platform::MemoryEnv env;
  LogReader reader;
  for (const std::string& text : texts) {
    env.AddFile("/log", text);
    for (uint64_t start : {uint64_t{0}, uint64_t{1}, uint64_t{text.size() / 2}, uint64_t{text.size()},
                           uint64_t{text.size() + 5}}) {
      File file = OpenFile(env, "/log", "rt");
      file.Seek(start);
      reader.Open(env.Open("/log", platform::OpenMode::kRead), start);
      LineBuffer expected;
      std::string_view got;
      for (int n = 0;; ++n) {
        // Offsets of lines; where the text ended nothing is read any more.
        uint64_t offset = reader.offset(), expected_offset = file.Tell();
        bool more = ReadLine(file, expected);
        ASSERT_EQ(reader.Next(&got), more) << "line " << n << " from " << start;
        if (!more) break;
        ASSERT_EQ(offset, expected_offset) << "line " << n << " from " << start;
        ASSERT_EQ(got, expected.view()) << "line " << n << " from " << start;
      }
    }
  }
}

}  // namespace
}  // namespace tavi::logindex
