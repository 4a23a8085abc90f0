/*
 * Loads small in-memory files into a pager buffer and compares the stored lines, the line count
 * and the encoded-block kind. The fixture sets two header lines first, as a caller of the loader
 * must, and the file's display lines follow from index 2. Reloading through one fixture shows what
 * is carried over from one load to the next.
 */
#include "pager/load_file_into_pager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pager/pager_buffer_size.h"
#include "testing/memory_env.h"

namespace tavi {
namespace {

// A file in memory and a buffer of `capacity` lines whose first two are a
// header.
struct LoadFixture {
  explicit LoadFixture(std::string content, int capacity = 10) {
    env.AddFile("/pad", content);
    // The block has to be in place before the first SetLine, which writes straight into it.
    buffer.lines = AllocateParagraphs(PagerParagraphs(capacity));
    buffer.capacity = capacity;
    buffer.SetLine(0, "title");
    buffer.SetLine(1, "caption");
    buffer.header_lines = 2;
    options.show_reading = [this] { ++reading_marks; };
  }
  int Load() {
    // Opened again for each load, so a second Load reads from the start of whatever "/pad" then
    // holds.
    File file = OpenFile(env, "/pad", "rb");
    return LoadFileIntoPager(file, buffer, line, options);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < buffer.total_lines; ++i) lines.emplace_back(buffer.Line(i));
    return lines;
  }

  platform::MemoryEnv env;
  PagerBuffer buffer;
  LineBuffer line;
  DisplayLineOptions options;
  int reading_marks = 0;
};

std::string Numbered(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

TEST(LoadFileIntoPagerTest, DisplayLinesFollowTheHeader) {
  LoadFixture f("first\r\n\r\n" + std::string(100, 'x') + "\r\nlast");
  // Two header lines, "first", the empty line, the 100 columns cut into 80 and 20, and "last" make
  // 7.
  EXPECT_EQ(f.Load(), 7);
  EXPECT_EQ(f.buffer.total_lines, 7);
  // The last line has no line end: no empty line follows it.
  EXPECT_EQ(f.Lines(), (std::vector<std::string>{"title", "caption", "first", "",
                                                 std::string(80, 'x'), std::string(20, 'x'),
                                                 "last"}));
  LoadFixture empty("");
  EXPECT_EQ(empty.Load(), 2);
}

TEST(LoadFileIntoPagerTest, OutOfBufferOnlyWhenALineIsLost) {
  struct Case {
    int file_lines;
    int total;
    std::string last;
  } cases[] = {
      {7, 9, "line 6"},
      {8, 10, "line 7"},                        // just fills the buffer: shown whole
      {9, 10, std::string(kOutOfBuffer)},       // one line too many
      {500, 10, std::string(kOutOfBuffer)},
  };
  for (const Case& c : cases) {
    LoadFixture f(Numbered(c.file_lines));
    EXPECT_EQ(f.Load(), c.total) << c.file_lines;
    EXPECT_EQ(f.buffer.Line(c.total - 1), c.last) << c.file_lines;
    EXPECT_EQ(f.buffer.Line(c.total - 2), "line " + std::to_string(c.total - 4)) << c.file_lines;
  }
}

TEST(LoadFileIntoPagerTest, TheBlockKindIsFoundAnewWithEveryLoad) {
  std::string block = "begin 644 a.lzh\r\nM9F]O\r\nend\r\nafter\r\n";
  LoadFixture f("text\r\n" + block);
  // A kind left by an earlier text; the load must replace it with what it finds.
  f.buffer.block.kind = EncodedBlockKind::kIsh;
  f.options.presscode = true;
  EXPECT_EQ(f.Load(), 5);
  EXPECT_EQ(f.buffer.Line(3), CompleteBlockNotice(EncodedBlockKind::kUuencode));
  EXPECT_EQ(f.buffer.Line(4), "after");
  EXPECT_EQ(f.buffer.block.kind, EncodedBlockKind::kUuencode);
  EXPECT_EQ(f.reading_marks, 1);

  f.options.presscode = false;  // the block's lines shown as they are
  // Unfolded, the block takes three lines where the notice took one, so the total goes from 5 to
  // 7.
  EXPECT_EQ(f.Load(), 7);
  EXPECT_EQ(f.buffer.Line(3), "begin 644 a.lzh");
  EXPECT_EQ(f.buffer.block.kind, EncodedBlockKind::kUuencode);

  f.env.AddFile("/pad", "plain\r\n");
  f.buffer.block.kind = EncodedBlockKind::kIsh;
  EXPECT_EQ(f.Load(), 3);
  EXPECT_EQ(f.buffer.block.kind, EncodedBlockKind::kNone);
}

}  // namespace
}  // namespace tavi
