/*
 * Runs SwapOut and SwapIn over an in-memory Env and compares the image, in the file or the
 * extended-memory block, with bytes copied from the blocks beforehand. SwapFixture builds a small
 * scanned index with pager and list lines, and its accessors take the copies, which must happen
 * while the blocks are in memory. Failure cases catch the program's exit through ExitMessageOf and
 * then look for a leftover file or block. The last test goes through RunCommandsSwapped to look at
 * the state while a child runs.
 */
#include "process/memory_swap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "process/run_commands.h"
#include "testing/exit_message.h"
#include "testing/memory_env.h"
#include "testing/quiet_console.h"

namespace tavi {
namespace {

using logindex::LogIndex;

constexpr std::string_view kSwapFile = "/swap/tavi.swp";
constexpr int kViewLines = 3;
// The pager's block as the net opening takes it: one paragraph more than the
// lines need.
constexpr size_t kPagerParagraphs = 81 * kViewLines / ParagraphBlock::kParagraph + 1;

// The day fills the lowest bits of the upper half, so a later day gives a larger number. It must
// stay below 32 to keep clear of the bits that 6 << 5 sets.
uint32_t Day(int day) { return (uint32_t{15 << 9 | 6 << 5} | static_cast<uint32_t>(day)) << 16; }

// The explicit length keeps zero bytes, which flags and empty lines contain.
std::string Bytes(const ParagraphBlock& block, size_t n) {
  return std::string(reinterpret_cast<const char*>(block.data()), n);
}

// The pattern repeats after 50 bytes, which divides neither 80 nor 81, so neighbouring lines
// differ and a shifted or swapped line shows up in a comparison.
void Fill(ParagraphBlock& block, char first) {
  for (size_t i = 0; i < block.bytes(); ++i) {
    reinterpret_cast<char*>(block.data())[i] = static_cast<char>(first + i % 50);
  }
}

// What a swap works on, empty.
struct SwapParts {
  platform::MemoryEnv env;
  Settings settings;
  LogIndex index;
  ParagraphBlock pager_lines;
  ParagraphBlock list_lines;
  size_t list_line_count = 0;
  SwapState state;
  // Holds references to the members above, so a test that changes `settings` or `list_line_count`
  // later changes what the swap sees.
  MemorySwap swap{state, settings, env, index, pager_lines, list_lines, list_line_count};
};

// An open net after its scan: three articles (note 1 with two responses,
// the last of them new), two mails, one topic, a pager and optionally a list.
struct SwapFixture : SwapParts {
  explicit SwapFixture(int level, size_t lines = 0, std::string_view swapname = kSwapFile) {
    env.AddDirectory("/swap");
    settings.swaplevel = static_cast<int16_t>(level);
    settings.swapname = std::string(swapname);
    settings.viewlinemax = kViewLines;
    settings.lastlogin = Day(2);
    // More slots than the 3, 2 and 1 records added below, so that packing has something to close
    // up.
    index.Allocate(5, 4, 4);
    for (uint16_t r = 0; r < 3; ++r) {
      logindex::ArticleRecord& a = index.NextArticle();
      a.set_board(1);
      a.set_note(1);
      a.set_response(r);
      // Days 1, 2 and 3 against a `lastlogin` of day 2: only response 2 is later, as an equal date
      // does not count as new.
      a.set_date(Day(1 + r));
      a.set_offset(100u * r);
      index.AddArticle();
    }
    for (int m = 0; m < 2; ++m) {
      index.NextMail().set_offset(7000u + m);
      index.AddMail();
    }
    index.NextTopic().set_number(9);
    index.AddTopic();
    // SwapOut compacts too; packing here already makes a copy taken before the swap match the
    // image byte for byte.
    index.Compact();
    index.ComputeNewFlags(settings.lastlogin);
    pager_lines = AllocateParagraphs(kPagerParagraphs);
    Fill(pager_lines, 'a');
    if (lines > 0) {
      // Five paragraphs of 16 bytes hold one 80-byte list line.
      list_lines = AllocateParagraphs(lines * 5);
      Fill(list_lines, 'A');
      list_line_count = lines;
    }
  }

  // Six records of 16 bytes: three articles, two mails and one topic.
  std::string Records() { return Bytes(index.record_area(), 16 * 6); }
  std::string Pager() { return Bytes(pager_lines, 81 * kViewLines); }
  std::string List() { return Bytes(list_lines, 80 * list_line_count); }
  std::string Flags() { return Bytes(index.new_flag_block(), 3); }
};

TEST(MemorySwapTest, ImageHoldsRecordsPagerAndListInOrder) {
  struct Case {
    int level;
    size_t list_lines;
    // Expected from level 2 upwards; level 7 stands for the higher values.
    bool pager_moved;
  } cases[] = {{1, 0, false}, {1, 2, false}, {2, 0, true}, {2, 4, true}, {7, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "swaplevel " << c.level << ", list " << c.list_lines);
    SwapFixture f(c.level, c.list_lines);
    std::string records = f.Records(), pager = f.Pager(), list = f.List(), flags = f.Flags();
    std::string expected = records + (c.pager_moved ? pager : "") + list;
    ASSERT_EQ(flags, std::string("\1\0\1", 3));  // the base note is new with its response

    SwapOut(f.swap);
    EXPECT_EQ(f.env.FileContent(kSwapFile), expected);
    EXPECT_EQ(expected.size(), 16 * 6 + (c.pager_moved ? 81 * kViewLines : 0) + 80 * c.list_lines);
    EXPECT_EQ(f.index.record_area().data(), nullptr);
    EXPECT_EQ(f.index.new_flag_block().data(), nullptr);
    EXPECT_EQ(f.pager_lines.data() == nullptr, c.pager_moved);
    if (c.list_lines > 0) {
      EXPECT_EQ(f.list_lines.data(), nullptr);
    }

    SwapIn(f.swap);
    EXPECT_FALSE(f.env.Stat(kSwapFile));
    EXPECT_EQ(f.Records(), records);
    EXPECT_EQ(f.Pager(), pager);
    EXPECT_EQ(f.List(), list);
    EXPECT_EQ(f.Flags(), flags);
    // The block returns at its full size of 16 paragraphs (256 bytes), not just the 243 bytes that
    // the image holds.
    EXPECT_EQ(f.pager_lines.paragraphs(), kPagerParagraphs);
    EXPECT_EQ(f.index.article(2).date(), Day(3));
    EXPECT_EQ(f.index.mail(1).offset(), 7001u);
    EXPECT_EQ(f.index.topic(0).number(), 9);
  }
}

// SwapOut first grows both blocks to cover their lines, the pager to 243 bytes and the list to
// 160, and the added bytes are zero.
TEST(MemorySwapTest, BlocksShortOfTheirLinesGoOutAsEmptyLines) {
  SwapFixture f(2);
  ReleaseParagraphs(f.pager_lines);
  f.list_line_count = 2;  // counted, but no block behind them
  std::string expected = f.Records() + std::string(81 * kViewLines + 80 * 2, '\0');
  SwapOut(f.swap);
  EXPECT_EQ(f.env.FileContent(kSwapFile), expected);
  SwapIn(f.swap);
  EXPECT_EQ(f.Records() + f.Pager() + f.List(), expected);
}

TEST(MemorySwapTest, LevelZeroMovesNothing) {
  SwapFixture f(0, 2);
  // An unchanged address shows that the block was neither released nor allocated anew.
  const std::byte* records = f.index.record_area().data();
  SwapOut(f.swap);
  EXPECT_FALSE(f.env.Stat(kSwapFile));
  EXPECT_EQ(f.index.record_area().data(), records);
  EXPECT_NE(f.list_lines.data(), nullptr);
  SwapIn(f.swap);
  EXPECT_EQ(f.index.record_area().data(), records);
}

TEST(MemorySwapTest, NewFlagsFollowLastloginChangedDuringTheChild) {
  SwapFixture f(1);
  SwapOut(f.swap);
  // The flags are not in the image, so SwapIn computes them from the value now set; with 0, the
  // three articles all count as new.
  f.settings.lastlogin = 0;
  SwapIn(f.swap);
  EXPECT_EQ(f.Flags(), std::string("\1\1\1", 3));
}

// Three parts of zero bytes are still written and read back, and a read of zero bytes counts as
// complete.
TEST(MemorySwapTest, EmptyIndexStillMakesAndDeletesAnEmptyFile) {
  SwapParts t;
  t.env.AddDirectory("/swap");
  t.settings.swaplevel = 1;
  t.settings.swapname = std::string(kSwapFile);
  t.index.Allocate(5, 5, 5);
  t.index.Compact();
  SwapOut(t.swap);
  EXPECT_EQ(t.env.FileContent(kSwapFile), "");
  SwapIn(t.swap);
  EXPECT_FALSE(t.env.Stat(kSwapFile));
  EXPECT_EQ(t.index.article_count(), 0u);
}

TEST(MemorySwapTest, LowerCaseXmsGoesToExtendedMemoryUpperCaseIsAFile) {
  SwapFixture f(2, 1, "xms");
  // Were "xms" taken as a relative file name, the file would appear in this directory.
  f.env.ChangeDirectory("/swap");
  std::string expected = f.Records() + f.Pager() + f.List();
  SwapOut(f.swap);
  EXPECT_TRUE(f.env.ListDirectory("/swap").empty());
  ASSERT_EQ(f.state.xms.block_count(), 1u);
  std::string_view block = f.state.xms.BlockBytes(f.state.image.handle);
  // The image has 96 + 243 + 80 = 419 bytes, so the block is 419 / 1024 + 1 = 1 KB.
  EXPECT_EQ(block.size(), (expected.size() / 1024 + 1) * 1024);
  EXPECT_EQ(block.substr(0, expected.size()), expected);
  SwapIn(f.swap);
  EXPECT_EQ(f.state.xms.block_count(), 0u);
  EXPECT_EQ(f.Records() + f.Pager() + f.List(), expected);

  SwapFixture upper(1, 0, "XMS");
  upper.env.ChangeDirectory("/swap");
  SwapOut(upper.swap);
  EXPECT_EQ(upper.state.xms.block_count(), 0u);
  EXPECT_EQ(upper.env.FileContent("/swap/XMS")->size(), 16u * 6);
  SwapIn(upper.swap);
  EXPECT_FALSE(upper.env.Stat("/swap/XMS"));
}

TEST(MemorySwapTest, ExtendedMemoryCapacityFromTheEnvironment) {
  // The image is 96 bytes of records, plus 80 bytes a list line: a block of
  // S / 1024 + 1 KB is asked for.
  struct Case {
    const char* variable;
    size_t list_lines;
    bool fits;
  } cases[] = {
      {"TAVI_XMS_KB=1", 0, true},    // 96 bytes: 1 KB
      {"TAVI_XMS_KB=1", 12, false},  // 1056 bytes: 2 KB
      {"TAVI_XMS_KB=2", 12, true},
      {"TAVI_XMS_KB=0", 0, false},
      {"TAVI_XMS_KB=lots", 12, true},  // not a number: unlimited
      {"OTHER=1", 12, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variable);
    SwapFixture f(1, c.list_lines, "xms");
    // Must precede SwapOut, which reads the capacity from the environment when it opens the store.
    f.env.SetEnvironment({c.variable});
    std::string records = f.Records();
    std::string message = ExitMessageOf([&] { SwapOut(f.swap); });
    if (c.fits) {
      EXPECT_EQ(message, "(returned)");
      SwapIn(f.swap);
    } else {
      EXPECT_EQ(message, kXmsFull);
      EXPECT_EQ(f.state.xms.block_count(), 0u);
    }
    // The size check comes before any block is released, so after a refusal the records are still
    // in their place.
    EXPECT_EQ(f.Records(), records);  // nothing was lost either way
  }
}

TEST(MemorySwapTest, ExtendedMemoryMoveFailuresFreeTheBlock) {
  SwapFixture out(2, 0, "xms");
  out.state.xms.FailMovesAfter(1);  // the records go, the pager does not
  EXPECT_EQ(ExitMessageOf([&] { SwapOut(out.swap); }), kXmsWriteFailed);
  EXPECT_EQ(out.state.xms.block_count(), 0u);

  SwapFixture in(2, 0, "xms");
  SwapOut(in.swap);
  // Set only after SwapOut, whose own moves have to succeed; the first move back then fails.
  in.state.xms.FailMovesAfter(0);
  EXPECT_EQ(ExitMessageOf([&] { SwapIn(in.swap); }), kXmsReadFailed);
  EXPECT_EQ(in.state.xms.block_count(), 0u);
}

TEST(MemorySwapTest, FileFailuresAreFatalAndLeaveNoFile) {
  SwapFixture full(2);
  // The 96 record bytes fit, and the limit falls four bytes into the pager part.
  full.env.FailWritesAfter(100);  // within the pager lines
  EXPECT_EQ(ExitMessageOf([&] { SwapOut(full.swap); }),
            std::string(kSwapFile) + " の書き込みに失敗しました");
  EXPECT_FALSE(full.env.Stat(kSwapFile));

  SwapFixture nowhere(1, 0, "/no/such/dir/tavi.swp");
  EXPECT_EQ(ExitMessageOf([&] { SwapOut(nowhere.swap); }),
            "/no/such/dir/tavi.swp がオープンできません");

  SwapFixture cut(1);
  SwapOut(cut.swap);
  // Five bytes where 96 are expected: the short read ends the program and removes the file.
  cut.env.AddFile(kSwapFile, "short");
  EXPECT_EQ(ExitMessageOf([&] { SwapIn(cut.swap); }), "読み込みに失敗しました");
  EXPECT_FALSE(cut.env.Stat(kSwapFile));

  SwapFixture gone(1);
  SwapOut(gone.swap);
  gone.env.Remove(kSwapFile);
  EXPECT_EQ(ExitMessageOf([&] { SwapIn(gone.swap); }),
            std::string(kSwapFile) + " がオープンできません");
}

TEST(MemorySwapTest, TheChildRunsWhileTheImageIsOut) {
  SwapFixture f(2, 1);
  std::string expected = f.Records() + f.Pager() + f.List();
  std::optional<std::string> seen;
  bool index_out = false;
  // Called for both commands of the chain, so the values checked below come from the second: the
  // image stays out between them.
  f.env.OnCommand([&](std::string_view) {
    seen = f.env.FileContent(kSwapFile);
    index_out = f.index.record_area().data() == nullptr;
    return 0;
  });
  QuietConsole console;
  ProgramPaths paths;
  RunCommandsSwapped(CommandRunner{f.env, f.settings, paths, console, &f.swap},
                     "edit a.txt :fmt a.txt");
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(index_out);
  EXPECT_FALSE(f.env.Stat(kSwapFile));
  EXPECT_EQ(f.Records() + f.Pager() + f.List(), expected);
}

}  // namespace
}  // namespace tavi
