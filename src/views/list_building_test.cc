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

}  // namespace
}  // namespace tavi
