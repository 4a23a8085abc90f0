#include "process/memory_swap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pager/pager_buffer_size.h"
#include "process/run_commands.h"
#include "process/testing/quiet_console.h"
#include "testing/test_app.h"

namespace tavi {
namespace {

using logindex::LogIndex;

constexpr std::string_view kSwapFile = "/swap/tavi.swp";
constexpr int kViewLines = 3;

uint32_t Day(int day) { return (uint32_t{15 << 9 | 6 << 5} | static_cast<uint32_t>(day)) << 16; }

std::string Bytes(const ParagraphBlock& block, size_t n) {
  return std::string(reinterpret_cast<const char*>(block.data()), n);
}

void Fill(ParagraphBlock& block, char first) {
  for (size_t i = 0; i < block.bytes(); ++i) {
    reinterpret_cast<char*>(block.data())[i] = static_cast<char>(first + i % 50);
  }
}

// An open net after its scan: three articles (note 1 with two responses,
// the last of them new), two mails, one topic, a pager and optionally a list.
struct SwapFixture {
  explicit SwapFixture(int level, size_t list_lines = 0, std::string_view swapname = kSwapFile) {
    t.env.AddDirectory("/swap");
    app.settings.swaplevel = static_cast<int16_t>(level);
    app.settings.swapname = std::string(swapname);
    app.settings.viewlinemax = kViewLines;
    app.settings.lastlogin = Day(2);
    LogIndex& index = app.log_index;
    index.Allocate(5, 4, 4);
    for (uint16_t r = 0; r < 3; ++r) {
      logindex::ArticleRecord& a = index.NextArticle();
      a.set_board(1);
      a.set_note(1);
      a.set_response(r);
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
    index.Compact();
    index.ComputeNewFlags(app.settings.lastlogin);
    app.pager_lines = AllocateParagraphs(PagerParagraphs(kViewLines));
    Fill(app.pager_lines, 'a');
    if (list_lines > 0) {
      app.list_lines = AllocateParagraphs(list_lines * 5);
      Fill(app.list_lines, 'A');
      app.list_line_count = list_lines;
    }
  }

  std::string Records() { return Bytes(app.log_index.record_area(), 16 * 6); }
  std::string Pager() { return Bytes(app.pager_lines, 81 * kViewLines); }
  std::string List() { return Bytes(app.list_lines, 80 * app.list_line_count); }
  std::string Flags() { return Bytes(app.log_index.new_flag_block(), 3); }

  TestApp t;
  App& app = t.app;
};

TEST(MemorySwapTest, ImageHoldsRecordsPagerAndListInOrder) {
  struct Case {
    int level;
    size_t list_lines;
    bool pager_moved;
  } cases[] = {{1, 0, false}, {1, 2, false}, {2, 0, true}, {2, 4, true}, {7, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "swaplevel " << c.level << ", list " << c.list_lines);
    SwapFixture f(c.level, c.list_lines);
    std::string records = f.Records(), pager = f.Pager(), list = f.List(), flags = f.Flags();
    std::string expected = records + (c.pager_moved ? pager : "") + list;
    ASSERT_EQ(flags, std::string("\1\0\1", 3));  // the base note is new with its response

    SwapOut(f.app);
    EXPECT_EQ(f.t.env.FileContent(kSwapFile), expected);
    EXPECT_EQ(expected.size(), 16 * 6 + (c.pager_moved ? 81 * kViewLines : 0) + 80 * c.list_lines);
    EXPECT_EQ(f.app.log_index.record_area().data(), nullptr);
    EXPECT_EQ(f.app.log_index.new_flag_block().data(), nullptr);
    EXPECT_EQ(f.app.pager_lines.data() == nullptr, c.pager_moved);
    if (c.list_lines > 0) {
      EXPECT_EQ(f.app.list_lines.data(), nullptr);
    }

    SwapIn(f.app);
    EXPECT_FALSE(f.t.env.Stat(kSwapFile));
    EXPECT_EQ(f.Records(), records);
    EXPECT_EQ(f.Pager(), pager);
    EXPECT_EQ(f.List(), list);
    EXPECT_EQ(f.Flags(), flags);
    EXPECT_EQ(f.app.pager_lines.paragraphs(), PagerParagraphs(kViewLines));
    EXPECT_EQ(f.app.log_index.article(2).date(), Day(3));
    EXPECT_EQ(f.app.log_index.mail(1).offset(), 7001u);
    EXPECT_EQ(f.app.log_index.topic(0).number(), 9);
  }
}

TEST(MemorySwapTest, BlocksShortOfTheirLinesGoOutAsEmptyLines) {
  SwapFixture f(2);
  ReleaseParagraphs(f.app.pager_lines);
  f.app.list_line_count = 2;  // counted, but no block behind them
  std::string expected = f.Records() + std::string(81 * kViewLines + 80 * 2, '\0');
  SwapOut(f.app);
  EXPECT_EQ(f.t.env.FileContent(kSwapFile), expected);
  SwapIn(f.app);
  EXPECT_EQ(f.Records() + f.Pager() + f.List(), expected);
}

TEST(MemorySwapTest, LevelZeroMovesNothing) {
  SwapFixture f(0, 2);
  const std::byte* records = f.app.log_index.record_area().data();
  SwapOut(f.app);
  EXPECT_FALSE(f.t.env.Stat(kSwapFile));
  EXPECT_EQ(f.app.log_index.record_area().data(), records);
  EXPECT_NE(f.app.list_lines.data(), nullptr);
  SwapIn(f.app);
  EXPECT_EQ(f.app.log_index.record_area().data(), records);
}

TEST(MemorySwapTest, NewFlagsFollowLastloginChangedDuringTheChild) {
  SwapFixture f(1);
  SwapOut(f.app);
  f.app.settings.lastlogin = 0;
  SwapIn(f.app);
  EXPECT_EQ(f.Flags(), std::string("\1\1\1", 3));
}

TEST(MemorySwapTest, EmptyIndexStillMakesAndDeletesAnEmptyFile) {
  TestApp t;
  t.env.AddDirectory("/swap");
  t.app.settings.swaplevel = 1;
  t.app.settings.swapname = std::string(kSwapFile);
  t.app.log_index.Allocate(5, 5, 5);
  t.app.log_index.Compact();
  SwapOut(t.app);
  EXPECT_EQ(t.env.FileContent(kSwapFile), "");
  SwapIn(t.app);
  EXPECT_FALSE(t.env.Stat(kSwapFile));
  EXPECT_EQ(t.app.log_index.article_count(), 0u);
}

TEST(MemorySwapTest, LowerCaseXmsGoesToExtendedMemoryUpperCaseIsAFile) {
  SwapFixture f(2, 1, "xms");
  f.t.env.ChangeDirectory("/swap");
  std::string expected = f.Records() + f.Pager() + f.List();
  SwapOut(f.app);
  EXPECT_TRUE(f.t.env.ListDirectory("/swap").empty());
  ASSERT_EQ(f.app.swap.xms.block_count(), 1u);
  std::string_view block = f.app.swap.xms.BlockBytes(f.app.swap.image.handle);
  EXPECT_EQ(block.size(), (expected.size() / 1024 + 1) * 1024);
  EXPECT_EQ(block.substr(0, expected.size()), expected);
  SwapIn(f.app);
  EXPECT_EQ(f.app.swap.xms.block_count(), 0u);
  EXPECT_EQ(f.Records() + f.Pager() + f.List(), expected);

  SwapFixture upper(1, 0, "XMS");
  upper.t.env.ChangeDirectory("/swap");
  SwapOut(upper.app);
  EXPECT_EQ(upper.app.swap.xms.block_count(), 0u);
  EXPECT_EQ(upper.t.env.FileContent("/swap/XMS")->size(), 16u * 6);
  SwapIn(upper.app);
  EXPECT_FALSE(upper.t.env.Stat("/swap/XMS"));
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
    f.t.env.SetEnvironment({c.variable});
    std::string records = f.Records();
    std::string message = ExitMessageOf([&] { SwapOut(f.app); });
    if (c.fits) {
      EXPECT_EQ(message, "(returned)");
      SwapIn(f.app);
    } else {
      EXPECT_EQ(message, kXmsFull);
      EXPECT_EQ(f.app.swap.xms.block_count(), 0u);
    }
    EXPECT_EQ(f.Records(), records);  // nothing was lost either way
  }
}

TEST(MemorySwapTest, ExtendedMemoryMoveFailuresFreeTheBlock) {
  SwapFixture out(2, 0, "xms");
  out.app.swap.xms.FailMovesAfter(1);  // the records go, the pager does not
  EXPECT_EQ(ExitMessageOf([&] { SwapOut(out.app); }), kXmsWriteFailed);
  EXPECT_EQ(out.app.swap.xms.block_count(), 0u);

  SwapFixture in(2, 0, "xms");
  SwapOut(in.app);
  in.app.swap.xms.FailMovesAfter(0);
  EXPECT_EQ(ExitMessageOf([&] { SwapIn(in.app); }), kXmsReadFailed);
  EXPECT_EQ(in.app.swap.xms.block_count(), 0u);
}

TEST(MemorySwapTest, FileFailuresAreFatalAndLeaveNoFile) {
  SwapFixture full(2);
  full.t.env.FailWritesAfter(100);  // within the pager lines
  EXPECT_EQ(ExitMessageOf([&] { SwapOut(full.app); }), "書き込みに失敗しました");
  EXPECT_FALSE(full.t.env.Stat(kSwapFile));

  SwapFixture nowhere(1, 0, "/no/such/dir/tavi.swp");
  EXPECT_EQ(ExitMessageOf([&] { SwapOut(nowhere.app); }),
            "/no/such/dir/tavi.swp がオープンできません");

  SwapFixture cut(1);
  SwapOut(cut.app);
  cut.t.env.AddFile(kSwapFile, "short");
  EXPECT_EQ(ExitMessageOf([&] { SwapIn(cut.app); }), "読み込みに失敗しました");
  EXPECT_FALSE(cut.t.env.Stat(kSwapFile));

  SwapFixture gone(1);
  SwapOut(gone.app);
  gone.t.env.Remove(kSwapFile);
  EXPECT_EQ(ExitMessageOf([&] { SwapIn(gone.app); }), std::string(kSwapFile) + " がオープンできません");
}

TEST(MemorySwapTest, TheChildRunsWhileTheImageIsOut) {
  SwapFixture f(2, 1);
  std::string expected = f.Records() + f.Pager() + f.List();
  std::optional<std::string> seen;
  bool index_out = false;
  f.t.env.OnCommand([&](std::string_view) {
    seen = f.t.env.FileContent(kSwapFile);
    index_out = f.app.log_index.record_area().data() == nullptr;
    return 0;
  });
  QuietConsole console;
  RunCommandsSwapped(f.app, console, "edit a.txt :fmt a.txt");
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(index_out);
  EXPECT_FALSE(f.t.env.Stat(kSwapFile));
  EXPECT_EQ(f.Records() + f.Pager() + f.List(), expected);
}

}  // namespace
}  // namespace tavi
