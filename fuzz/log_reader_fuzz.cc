// The scanner's log reader against the text-mode line reader reading a log
// (a 1Ah is text but as the log's last byte): the input is
// one option byte and a log. The log reader reads it from a start offset as
// the scanner does (passing over plain lines, reading some lines ahead and
// taking them back); a finding is any line, offset or line count that
// differs from what the text-mode line reader gives from the same offset.
#include <cstdint>
#include <string>

#include "base/file_services.h"
#include "base/line_buffer.h"
#include "fuzz/fuzz_support.h"
#include "logindex/log_reader.h"
#include "testing/memory_env.h"

namespace tavi::fuzz {
namespace {

// Option byte: bits 0-1 where the reading starts (the start, byte 1, the
// middle, the first line end), bit 2 the log behind text that fills the
// read buffer but for 2 KB, bit 3 plain lines passed over, bits 4-6 how many
// lines are read ahead and taken back after each line (0: none).
}  // namespace

void FuzzOne(std::string_view data) {
  if (data.empty()) return;
  const auto options = static_cast<uint8_t>(data[0]);
  std::string text;
  if ((options & 4) != 0) {
    // Lines of every length up to 79, none of which opens anything.
    for (size_t n = 0; text.size() < 118 * 1024; ++n) text += std::string(n % 80, 'p') + "\r\n";
  }
  text += data.substr(1);
  uint64_t start = 0;
  switch (options & 3) {
    case 1: start = text.empty() ? 0 : 1; break;
    case 2: start = text.size() / 2; break;
    case 3: start = text.find('\n') == std::string::npos ? text.size() : text.find('\n') + 1; break;
  }
  const bool skip = (options & 8) != 0;
  const int ahead = (options >> 4) & 7;

  platform::MemoryEnv env;
  env.AddFile("/log", text);
  File file = OpenFile(env, "/log", "rt");
  file.ReadAsLog();
  file.Seek(start);
  logindex::LogReader reader;
  reader.Open(env.Open("/log", platform::OpenMode::kRead), start);
  LineBuffer expected;
  for (size_t n = 0;; ++n) {
    if (skip) {
      size_t skipped = reader.SkipLinesNotStartingWith('N', '<', ' ');
      for (size_t k = 0; k < skipped; ++k) {
        if (!ReadLine(file, expected)) Finding("lines passed over beyond the end of the text");
        std::string_view line = expected.view();
        if (!line.empty() && (line[0] == 'N' || line[0] == '<' || line[0] == ' ')) {
          Finding("a line that opens something was passed over", line);
        }
      }
    }
    if (ahead > 0) {
      size_t mark = reader.Mark();
      std::string_view line;
      for (int k = 0; k < ahead && reader.NextBuffered(&line); ++k) {
      }
      reader.Rewind(mark);
    }
    uint64_t offset = reader.offset(), expected_offset = file.Tell();
    bool more = ReadLine(file, expected);
    std::string_view got;
    if (reader.Next(&got) != more) Finding("the readers end at different lines", std::to_string(n));
    if (!more) return;
    if (offset != expected_offset) Finding("a line's offset differs", std::to_string(n));
    if (got != expected.view()) Finding("a line differs", std::to_string(n));
  }
}

}  // namespace tavi::fuzz
