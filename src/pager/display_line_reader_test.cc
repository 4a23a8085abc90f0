#include "pager/display_line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/counting_env.h"
#include "testing/memory_env.h"
#include "testing/random_bytes.h"

namespace tavi {
namespace {

const std::string kKanji = "\x88\x9F";  // one double-byte character

TEST(CutDisplayLineTest, EndsAtLineEndsAndColumn80) {
  struct Case {
    std::string name, bytes, line;
    size_t consumed;
  } cases[] = {
      {"CR LF", "abc\r\nrest", "abc", 5},
      {"bare CR", "abc\rrest", "abc", 4},
      {"LF", "abc\nrest", "abc", 4},
      {"NUL", std::string("ab\0cd", 5), "ab", 3},
      {"1Ah", "ab\x1a" "cd", "ab", 3},
      {"end of the file without a line end", "last", "last", 4},
      {"empty line", "\r\nx", "", 2},
      {"long line cut at 80", std::string(100, 'a'), std::string(80, 'a'), 80},
      {"80 columns and CR LF", std::string(80, 'a') + "\r\nx", std::string(80, 'a'), 82},
      {"80 columns and LF", std::string(80, 'a') + "\nx", std::string(80, 'a'), 81},
      {"double-byte at column 79 goes on", std::string(79, 'a') + kKanji + "b",
       std::string(79, 'a'), 79},
      {"double-byte at column 78 fits", std::string(78, 'a') + kKanji + "\r\n",
       std::string(78, 'a') + kKanji, 82},
      {"tab kept", "a\tb\r\n", "a\tb", 5},
      {"tab reaching column 80 is dropped", std::string(72, 'a') + "\tx",
       std::string(72, 'a'), 73},
      {"tab short of column 80", std::string(71, 'a') + "\tx", std::string(71, 'a') + "\tx", 73},
      // A lead byte without its trail: the line end after it still ends the line.
      {"lead byte before CR LF", "ab\x82\r\nx", "ab\x82", 5},
      {"lead byte before a bare CR", "ab\x82\r" + kKanji, "ab\x82", 4},
      {"lead byte before LF", "ab\x82\nx", "ab\x82", 4},
  };
  for (const Case& c : cases) {
    DisplayLineCut cut = CutDisplayLine(c.bytes);
    EXPECT_EQ(cut.line, c.line) << c.name;
    EXPECT_EQ(cut.consumed, c.consumed) << c.name;
  }
}

// A log held in memory and the reader's options over it.
struct Fixture {
  explicit Fixture(std::string content, bool presscode = true) {
    env.AddFile("/log", content);
    options.presscode = presscode;
    options.show_reading = [this] { ++reading_marks; };
    // Section lines begin with "Note "; board prompts are "<NAME>".
    options.ends_article = [](std::string_view p, std::string_view q) {
      auto section = [](std::string_view l) { return l.starts_with("Note "); };
      auto prompt = [](std::string_view l) {
        return l.size() > 2 && l.front() == '<' && l.back() == '>';
      };
      return section(p) || (prompt(p) && (q.empty() || section(q) || prompt(q)));
    };
  }
  // Every display line with the file position after it.
  std::vector<std::pair<std::string, uint64_t>> ReadAll() {
    File file = OpenFile(env, "/log", "rb");
    LineBuffer line;
    std::vector<std::pair<std::string, uint64_t>> lines;
    while (ReadDisplayLine(file, line, block, options)) {
      lines.emplace_back(std::string(line.view()), file.Tell());
    }
    return lines;
  }

  platform::MemoryEnv env;
  DisplayLineOptions options;
  EncodedBlock block;
  int reading_marks = 0;
};

using Lines = std::vector<std::pair<std::string, uint64_t>>;

TEST(ReadDisplayLineTest, LongLinesContinueAndPositionsFollowTheBytesUsed) {
  std::string long_line = std::string(79, 'x') + kKanji + "tail";
  Fixture f("short\r\n" + long_line + "\r\n" + std::string(80, 'y') + "\r\n\r\nlast");
  EXPECT_EQ(f.ReadAll(), (Lines{{"short", 7},
                                {std::string(79, 'x'), 86},
                                {kKanji + "tail", 94},
                                {std::string(80, 'y'), 176},
                                {"", 178},
                                {"last", 182}}));
  EXPECT_EQ(f.block.kind, EncodedBlockKind::kNone);
  EXPECT_EQ(f.reading_marks, 0);
}

// A lead byte before a bare CR ends its line there: the character after the
// CR, which the reader looked at for an LF, starts the next line whole.
// Lines cut at column 80 go on from the bytes already held: a text is read
// from the file once, whatever its lines' lengths.
// The shortcut for short lines gives what the cut gives, for random bytes
// around the limits (line ends, TABs, lead bytes near column 80).
TEST(CutDisplayLineTest, TheShortcutIsTheCut) {
  const std::string alphabet = std::string("ab \t\r\n\x1a\x82\xA0\x88\x9F\x40\xFC\xE0", 15) + std::string(1, '\0');
  RandomBytes random(7);
  for (int round = 0; round < 50000; ++round) {
    std::string bytes;
    size_t length = round % 95;
    for (size_t i = 0; i < length; ++i) {
      // Mostly plain text, so that lines reach the limits.
      size_t pick = random.Below(alphabet.size() * 8);
      bytes.push_back(pick < alphabet.size() ? alphabet[pick] : static_cast<char>('c' + pick % 20));
    }
    DisplayLineCut cut = CutDisplayLine(bytes);
    LineBuffer line;
    size_t consumed = CutDisplayLineInto(bytes, line);
    ASSERT_EQ(line.view(), cut.line) << ::testing::PrintToString(bytes);
    ASSERT_EQ(consumed, cut.consumed) << ::testing::PrintToString(bytes);
  }
}

TEST(ReadDisplayLineTest, EachByteIsReadFromTheFileOnce) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += std::string(170 + i % 7, static_cast<char>('a' + i % 26)) + "\r\n";
  platform::MemoryEnv memory;
  memory.AddFile("/log", text);
  platform::CountingEnv env(memory);
  File file = OpenFile(env, "/log", "rb");
  LineBuffer line;
  EncodedBlock block;
  int lines = 0;
  size_t bytes = 0;
  while (ReadDisplayLine(file, line, block, DisplayLineOptions{})) {
    ++lines;
    bytes += line.view().size();
  }
  EXPECT_EQ(lines, 900);
  EXPECT_EQ(bytes + 2 * 300, text.size());
  EXPECT_EQ(env.seeks, 0);
  EXPECT_EQ(env.bytes_read, text.size());
}

TEST(ReadDisplayLineTest, ALeadByteBeforeALineEndLeavesTheNextLineWhole) {
  Fixture f("ab\x82\r" + kKanji + "c\r\nd\x82\r\nlast\x82");
  EXPECT_EQ(f.ReadAll(), (Lines{{"ab\x82", 4}, {kKanji + "c", 9}, {"d\x82", 13}, {"last\x82", 18}}));
}

TEST(ReadDisplayLineTest, CompleteBlocksFoldToTheirNotice) {
  Fixture uu("text\r\nbegin 644 pic.jpg\r\nM86)C\r\n`\r\nend\r\nafter\r\n");
  EXPECT_EQ(uu.ReadAll(), (Lines{{"text", 6},
                                 {"* uu encode されたファイルがあります *", 40},
                                 {"after", 47}}));
  EXPECT_EQ(uu.block.kind, EncodedBlockKind::kUuencode);
  EXPECT_EQ(uu.reading_marks, 1);

  // The count 10 leaves a budget of 5: the sixth counted line ends the
  // block; empty lines and "!!" lines are not counted.
  Fixture ish("<<< data.lzh ish [ 10 ] >>>\r\n1\r\n2\r\n\r\n!!skip\r\n3\r\n4\r\n5\r\n6\r\n7\r\n");
  Lines lines = ish.ReadAll();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].first, "* ish 化されたファイルがあります *");
  EXPECT_EQ(lines[1].first, "7");
  EXPECT_EQ(ish.block.kind, EncodedBlockKind::kIsh);
}

TEST(ReadDisplayLineTest, ABlockCutOffByTheArticleEndIsIncomplete) {
  // "end " is not "end": the block runs into the next note's header, which
  // is read again after the notice.
  Fixture f("begin 644 x\r\nM86)C\r\nend \r\nNote 12(BOARD)\r\nmore\r\n");
  EXPECT_EQ(f.ReadAll(), (Lines{{"* 不完全な uu があります *", 26},
                                {"Note 12(BOARD)", 42},
                                {"more", 48}}));
  EXPECT_EQ(f.block.kind, EncodedBlockKind::kNone);

  Fixture ish("<<< a ish [ 20 ]\r\nline\r\n<BOARD>\r\n");
  EXPECT_EQ(ish.ReadAll(), (Lines{{"* 不完全な ish があります *", 24}, {"<BOARD>", 33}}));
  EXPECT_EQ(ish.block.kind, EncodedBlockKind::kNone);
}

TEST(ReadDisplayLineTest, ABlockCutOffByTheFileEndShowsItsLastLine) {
  Fixture f("begin 644 x\r\nM86)C\r\nM87)D");
  EXPECT_EQ(f.ReadAll(), (Lines{{"M87)D", 25}}));
  EXPECT_EQ(f.block.kind, EncodedBlockKind::kUuencode);

  Fixture only_start("begin 644 x\r\n");
  EXPECT_EQ(only_start.ReadAll(), (Lines{{"begin 644 x", 13}}));
  EXPECT_EQ(only_start.block.kind, EncodedBlockKind::kUuencode);
}

TEST(ReadDisplayLineTest, WithPresscodeOffTheBlockIsShownAndItsKindKept) {
  Fixture f("begin 644 x\r\nM86)C\r\nend\r\n", /*presscode=*/false);
  EXPECT_EQ(f.ReadAll(), (Lines{{"begin 644 x", 13}, {"M86)C", 20}, {"end", 25}}));
  EXPECT_EQ(f.block.kind, EncodedBlockKind::kUuencode);
  EXPECT_EQ(f.reading_marks, 1);
}

TEST(ReadDisplayLineTest, AStartInsideABlockIsPartOfIt) {
  Fixture f("begin 644 a\r\nbegin 644 b\r\nend\r\nend\r\n");
  EXPECT_EQ(f.ReadAll(), (Lines{{"* uu encode されたファイルがあります *", 31}, {"end", 36}}));
  EXPECT_EQ(f.reading_marks, 1);
}

}  // namespace
}  // namespace tavi
