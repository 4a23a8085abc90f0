#include "views/list_building.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/net_fixture.h"

namespace tavi {
namespace {

class ListBuildingTest : public ::testing::Test {
 protected:
  // One board of `notes` notes, the first with two responses.
  void Notes(int notes) {
    std::vector<TestArticle> articles;
    for (int n = 1; n <= notes; ++n) {
      articles.push_back({.note = n});
      if (n == 1) {
        articles.push_back({.note = 1, .response = 1});
        articles.push_back({.note = 1, .response = 2});
      }
    }
    net.app.settings.logmax = 16000;
    net.AddArticles("pc0610.log", articles);
    net.Scan();
  }
  // A building whose row memory records what is asked and gives it only up
  // to `limit` paragraphs.
  ListBuilding Building(size_t limit) {
    App& app = net.app;
    return ListBuilding{app.env, app.settings, app.line, app.log_index,
                        [this, limit](ParagraphBlock& block, size_t paragraphs) {
                          asked.push_back(paragraphs);
                          return paragraphs <= limit && TryResizeParagraphs(block, paragraphs);
                        }};
  }

  NetFixture net;
  ListStorage list;
  std::vector<size_t> asked;
};

TEST_F(ListBuildingTest, TheRowsTakeExactlyTheirMemory) {
  Notes(3);
  BuildNoteList(Building(SIZE_MAX), list, 0);
  EXPECT_EQ(asked, std::vector<size_t>{15});  // 80 bytes a row
  EXPECT_EQ(list.texts.bytes(), 3u * kListRowTextBytes);
  EXPECT_EQ(list.row_count, 3u);
  EXPECT_EQ(list.row_articles, (std::vector<uint32_t>{0, 3, 4}));
  BuildResponseList(Building(SIZE_MAX), list, 0, 1);
  EXPECT_EQ(asked.back(), 15u);
  EXPECT_EQ(list.row_articles, (std::vector<uint32_t>{0, 1, 2}));
  // No rows, no memory.
  BuildResponseList(Building(SIZE_MAX), list, 0, 9);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(list.row_count, 0u);
  EXPECT_EQ(list.texts.data(), nullptr);
  EXPECT_EQ(list.kind, ListKind::kResponses);
  EXPECT_EQ(list.cached_note, 9);
}

TEST_F(ListBuildingTest, MemoryThatCannotBeHadEndsTheProgram) {
  Notes(801);
  // Within 800 rows the allocation failed; beyond them the notes are too
  // many for the memory there is.
  EXPECT_EQ(ExitMessageOf([&] { BuildNoteList(Building(0), list, 0); }), "ノートが多すぎます");
  EXPECT_EQ(ExitMessageOf([&] { BuildResponseList(Building(0), list, 0, 1); }),
            "メモリの割り当てに失敗しました");
  EXPECT_EQ(ExitMessageOf([&] { BuildNoteList(Building(801 * 5), list, 0); }), "(returned)");
  EXPECT_EQ(list.row_count, 801u);
}

TEST_F(ListBuildingTest, EightHundredRowsAreAnAllocationLikeAnyOther) {
  Notes(800);
  EXPECT_EQ(ExitMessageOf([&] { BuildNoteList(Building(800 * 5 - 1), list, 0); }),
            "メモリの割り当てに失敗しました");
}

// A list shows its first page before it reads the rest: when `show` is
// called only the logs of the rows around the cursor have been read, and
// afterwards every row is what a build without a first page gives.
TEST_F(ListBuildingTest, TheFirstPageIsReadAndShownBeforeTheOtherRows) {
  std::vector<TestArticle> first_log, second_log;
  for (int n = 1; n <= 30; ++n) first_log.push_back({.note = n});
  for (int n = 31; n <= 60; ++n) second_log.push_back({.note = n});
  net.app.settings.logmax = 16000;
  net.AddArticles("pc0610.log", first_log);
  net.AddArticles("pc0611.log", second_log);
  net.Scan();
  ListStorage whole;
  BuildNoteList(Building(SIZE_MAX), whole, 0);
  ASSERT_EQ(whole.row_count, 60u);
  auto opens = [&] {
    return std::vector<int>{net.test.env.OpenCount("/log/pc0610.log"), net.test.env.OpenCount("/log/pc0611.log")};
  };
  struct Case {
    const char* name;
    size_t cursor;
    std::vector<int> opened_when_shown;  // more opens of each log than before the build
  } cases[] = {
      {"the cursor on the first row", 0, {1, 0}},
      {"the cursor in the second log's rows", 45, {0, 1}},
      {"the page around the cursor spans both logs", 32, {1, 1}},
  };
  for (const Case& c : cases) {
    std::vector<int> before = opens(), when_shown;
    size_t rows_when_placed = 0;
    FirstPage first{[&](ListStorage& l) {
                      rows_when_placed = l.row_count;
                      return c.cursor;
                    },
                    10,
                    [&] {
                      std::vector<int> now = opens();
                      when_shown = {now[0] - before[0], now[1] - before[1]};
                      for (size_t row = c.cursor; row < c.cursor + 10 && row < 60; ++row) {
                        EXPECT_EQ(list.RowText(row), whole.RowText(row)) << c.name << " row " << row;
                      }
                    }};
    BuildNoteList(Building(SIZE_MAX), list, 0, &first);
    EXPECT_EQ(rows_when_placed, 60u) << c.name;  // every row's record is known first
    EXPECT_EQ(when_shown, c.opened_when_shown) << c.name;
    for (size_t row = 0; row < 60; ++row) EXPECT_EQ(list.RowText(row), whole.RowText(row)) << c.name;
    EXPECT_EQ(list.kind, ListKind::kNotes);
  }
}

}  // namespace
}  // namespace tavi
