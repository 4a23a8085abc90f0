#include "logindex/log_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <tuple>
#include <vector>

#include "base/file_services.h"
#include "testing/memory_env.h"

namespace tavi::logindex {
namespace {

// The scanner's reader must give exactly the lines and offsets of the
// text-mode line reader reading a log, from any start offset: a 1Ah is text
// but as the log's last byte.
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
      "the end mark\r\n\x1A",
      "the end mark after a line without its end\x1A",
      "\x1A",
      "\x1A\x1A",
      "two at the end\r\n\x1A\x1A",
      "cr at the end\r",
      std::string(255, 'x') + "\r\n" + std::string(255, 'y') + "\n" + std::string(254, 'z') + "\r\n",
      std::string(255, 'x') + "\r\n" + std::string(256, 'y'),
      "a" + kanji + "\r\n" + kanji + "\r\nafter\r\n",
      std::string(200000, 'q') + "\r\nshort\r\n",  // longer than the buffer
      std::string(70000, '\n'),
      std::string(70000, 'w') + "\r\n\x1A" "rest\r\n",     // the end marker in a later block
      std::string(65535, 'a') + "\r\n" + "b\r\n",           // CR LF across the block end
      std::string(65534, 'a') + "\r\n" + std::string(65530, 'c') + "\r\nd\r\n",
      // Lines longer than either buffer: ended by LF, by 1Ah, by the end.
      std::string(300000, 'r'),
      std::string(130000, 's') + "\x1A" "rest\r\n",
      "a" + std::string(131070, 't') + "\r\n" + std::string(70000, 'u') + "\r\n",
      [] {
        std::string long_kanji;
        while (long_kanji.size() < 140000) long_kanji += "表示";
        return "a" + long_kanji + "\r\nnext";
      }(),
  };
  platform::MemoryEnv env;
  LogReader reader;
  for (const std::string& text : texts) {
    env.AddFile("/log", text);
    for (uint64_t start : {uint64_t{0}, uint64_t{1}, uint64_t{text.size() / 2}, uint64_t{text.size()},
                           uint64_t{text.size() + 5}}) {
      File file = OpenFile(env, "/log", "rt");
      file.ReadAsLog();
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

// A file of one line of `length` bytes 'x' between a head and a tail, made as
// it is read: a line far longer than the memory a test should take.
class LongLineFile : public platform::RawFile {
 public:
  LongLineFile(std::string_view head, uint64_t length, std::string_view tail)
      : head_(head), length_(length), tail_(tail) {}
  size_t Read(void* buffer, size_t n) override {
    char* out = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < n && position_ < Size()) {
      uint64_t p = position_, line_end = head_.size() + length_;
      size_t k;
      if (p < head_.size()) {
        k = std::min<uint64_t>(n - done, head_.size() - p);
        std::memcpy(out + done, head_.data() + p, k);
      } else if (p < line_end) {
        k = std::min<uint64_t>(n - done, line_end - p);
        std::memset(out + done, 'x', k);
      } else {
        k = std::min<uint64_t>(n - done, Size() - p);
        std::memcpy(out + done, tail_.data() + (p - line_end), k);
      }
      done += k;
      position_ += k;
    }
    return done;
  }
  size_t Write(const void*, size_t) override { return 0; }
  bool Seek(uint64_t offset) override {
    position_ = offset;
    return true;
  }
  uint64_t Tell() const override { return position_; }
  uint64_t Size() const override { return head_.size() + length_ + tail_.size(); }
  bool Truncate(uint64_t) override { return false; }
  bool Sync() override { return true; }

 private:
  std::string head_;
  uint64_t length_;
  std::string tail_;
  uint64_t position_ = 0;
};

// Opens every path on the long line.
class LongLineEnv : public platform::MemoryEnv {
 public:
  static constexpr uint64_t kLength = 64 << 20;
  static constexpr std::string_view kHead = "Note 1(A)\r\n", kTail = "\r\nafter\r\n";
  std::unique_ptr<platform::RawFile> Open(std::string_view, platform::OpenMode) override {
    return std::make_unique<LongLineFile>(kHead, kLength, kTail);
  }
};

// Only 255 bytes of a line are kept, so a line of any length is read in the
// memory of a short one, by the scanner's reader and the text-file reader.
TEST(LogReaderTest, ALongLineIsReadInTheMemoryOfAShortOne) {
  LongLineEnv env;
  const std::string cut(255, 'x');
  LogReader reader;
  reader.Open(env.Open("/long", platform::OpenMode::kRead), 0);
  std::string_view line;
  ASSERT_TRUE(reader.Next(&line));
  EXPECT_EQ(line, "Note 1(A)");
  size_t capacity = reader.buffer_capacity();
  EXPECT_GT(capacity, 0u);
  ASSERT_TRUE(reader.Next(&line));
  EXPECT_EQ(line, cut);
  uint64_t after = reader.offset();
  ASSERT_TRUE(reader.Next(&line));
  EXPECT_EQ(line, "after");
  EXPECT_EQ(after, LongLineEnv::kHead.size() + LongLineEnv::kLength + 2);
  EXPECT_FALSE(reader.Next(&line));
  EXPECT_EQ(reader.buffer_capacity(), capacity);

  File file = OpenFile(env, "/long", "rt");
  LineBuffer buffer;
  ASSERT_TRUE(ReadLine(file, buffer));
  EXPECT_EQ(buffer.view(), "Note 1(A)");
  capacity = file.buffer_capacity();
  EXPECT_GT(capacity, 0u);
  ASSERT_TRUE(ReadLine(file, buffer));
  EXPECT_EQ(buffer.view(), cut);
  EXPECT_EQ(file.Tell(), after);
  ASSERT_TRUE(ReadLine(file, buffer));
  EXPECT_EQ(buffer.view(), "after");
  EXPECT_FALSE(ReadLine(file, buffer));
  EXPECT_EQ(file.buffer_capacity(), capacity);
}

// The text ends at the end offset the reader was given, wherever that falls.
TEST(LogReaderTest, NothingIsReadFromTheEndOffsetOn) {
  const std::string text = "one\r\ntwo\r\nthree\r\n" + std::string(200000, 'f') + "\r\nlast\r\n";
  platform::MemoryEnv env;
  env.AddFile("/log", text);
  struct Case {
    uint64_t start, end;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {0, text.size(), {"one", "two", "three", std::string(255, 'f'), "last"}},
      {0, 10, {"one", "two"}},
      {0, 7, {"one", "tw"}},  // a line cut by the end is a last line without LF
      {5, 12, {"two", "th"}},
      {0, 20000, {"one", "two", "three", std::string(255, 'f')}},
      {10, 10, {}},
      {12, 3, {}},  // the log shrank below where the scan starts
  };
  LogReader reader;
  for (const Case& c : cases) {
    reader.Open(env.Open("/log", platform::OpenMode::kRead), c.start, c.end);
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.Next(&line)) lines.emplace_back(line);
    EXPECT_EQ(lines, c.lines) << c.start << ".." << c.end;
    EXPECT_EQ(reader.offset(), std::max(c.start, c.end)) << c.start << ".." << c.end;
  }
}

// Skipping the lines nobody needs must leave every other line, its offset and
// the line count exactly as reading each line would.
// One pair of readers serves every round, as one reader serves every log.
void ExpectSkippingReadsTheSameText(platform::MemoryEnv& env, LogReader& plain,
                                    LogReader& skipping, const std::string& text,
                                    uint64_t start, int round) {
  env.AddFile("/log", text);
  plain.Open(env.Open("/log", platform::OpenMode::kRead), start);
  skipping.Open(env.Open("/log", platform::OpenMode::kRead), start);
  auto opens = [](std::string_view l) { return !l.empty() && (l[0] == 'N' || l[0] == '<' || l[0] == ' '); };
  // Every line that opens something, with its offset and the number of
  // lines before it; and the count of all lines.
  using Seen = std::vector<std::tuple<uint64_t, std::string, size_t>>;
  Seen by_line, by_skipping;
  size_t plain_count = 0, skipping_count = 0;
  std::string_view line;
  for (uint64_t at = plain.offset(); plain.Next(&line); at = plain.offset()) {
    if (opens(line)) by_line.emplace_back(at, std::string(line), plain_count);
    ++plain_count;
  }
  for (;;) {
    skipping_count += skipping.SkipLinesNotStartingWith('N', '<', ' ');
    uint64_t at = skipping.offset();
    if (!skipping.Next(&line)) break;
    // It may stop before a plain line not yet in its buffer.
    if (opens(line)) by_skipping.emplace_back(at, std::string(line), skipping_count);
    ++skipping_count;
  }
  ASSERT_EQ(by_skipping, by_line) << round;
  EXPECT_EQ(skipping_count, plain_count) << round;
}

TEST(LogReaderTest, SkippingPlainLinesReadsTheSameText) {
  std::mt19937 random(3);
  const std::string pieces[] = {"Note 1(A)", "Number : 3", "<BOARD>", " \b<X>", "text", "",
                                "N", "<", " ", "\x1A", "\r", "表示", std::string(300, 'x'),
                                std::string(40, 'y')};
  platform::MemoryEnv env;
  LogReader plain, skipping;
  for (int round = 0; round < 200; ++round) {
    std::string text;
    size_t lines = random() % 4000;
    for (size_t i = 0; i < lines; ++i) {
      text += pieces[random() % std::size(pieces)];
      if (random() % 3 == 0) text += pieces[random() % std::size(pieces)];
      text += random() % 2 ? "\r\n" : "\n";
    }
    if (random() % 2) text += "last";
    uint64_t start = random() % 2 ? 0 : random() % (text.size() + 1);
    ExpectSkippingReadsTheSameText(env, plain, skipping, text, start, round);
  }
}

// Long runs of plain lines of every length, with an opening line now and
// then: the wide skip passes many lines per step and must stop at the same
// places, whatever the line lengths and where the buffer ends.
TEST(LogReaderTest, SkippingLongRunsOfPlainLinesReadsTheSameText) {
  std::mt19937 random(7);
  platform::MemoryEnv env;
  LogReader plain, skipping;
  for (int round = 0; round < 100; ++round) {
    std::string text;
    size_t lines = 1000 + random() % 6000;
    for (size_t i = 0; i < lines; ++i) {
      size_t length = random() % (random() % 8 == 0 ? 300 : 70);
      for (size_t k = 0; k < length; ++k) {
        // Any byte but LF and 1Ah; a line may begin with a byte that opens.
        char c = static_cast<char>(random() % 256);
        text += c == '\n' || c == '\x1A' ? 'z' : c;
      }
      if (length > 0 && random() % 40 != 0) {
        char& first = text[text.size() - length];
        if (first == 'N' || first == '<' || first == ' ') first = 'p';
      }
      text += random() % 4 ? "\r\n" : "\n";
    }
    uint64_t start = random() % 2 ? 0 : random() % (text.size() + 1);
    ExpectSkippingReadsTheSameText(env, plain, skipping, text, start, round);
  }
}

}  // namespace
}  // namespace tavi::logindex
