#include "views/article_moves.h"

#include <gtest/gtest.h>

namespace tavi {
namespace {

// 0 B0 note 1 base   (new: its response is)
// 1 B0 note 1 res 1  (new)
// 2 B0 note 2 base
// 3 B0 note 2 res 1
// 4 B0 note 3 res 2  (new; its base note was not captured)
// 5 B1 note 1 base
class ArticleMovesTest : public ::testing::Test {
 protected:
  ArticleMovesTest() {
    index.Allocate(16, 1, 1);
    index.AddLoadedBoard("B0");
    index.AddLoadedBoard("B1");
    struct {
      uint8_t board;
      uint16_t note, response;
      bool fresh;
    } rows[] = {{0, 1, 0, false}, {0, 1, 1, true}, {0, 2, 0, false},
                {0, 2, 1, false}, {0, 3, 2, true}, {1, 1, 0, false}};
    for (const auto& r : rows) {
      logindex::ArticleRecord& a = index.NextArticle();
      a.set_board(r.board);
      a.set_note(r.note);
      a.set_response(r.response);
      a.set_date(r.fresh ? 2000 : 500);
      index.AddArticle();
    }
    index.ComputeNewFlags(1000);
  }
  logindex::LogIndex index;
};

TEST_F(ArticleMovesTest, EveryMovingCommand) {
  struct Case {
    Command command;
    long from, to;
  } cases[] = {
      {Command::backward, 0, -1},  {Command::forward, 5, 6},   {Command::enter, 2, 3},
      {Command::basenote, 3, 2},   {Command::basenote, 4, 4},  {Command::finalres, 2, 3},
      {Command::finalres, 5, 5},   {Command::plus, 2, 4},      {Command::plus, 5, 6},
      {Command::minus, 3, 0},      {Command::minus, 4, 2},     {Command::minus, 5, 4},
      // The first note has none before it.
      {Command::minus, 1, 0},      {Command::minus, 0, 0},
      {Command::new_f, 1, 4},      {Command::new_f, 0, 1},
      // The last new article: past the end, which ends the reading.
      {Command::new_f, 4, 6},      {Command::new_b, 4, 1},     {Command::new_b, 0, -1},
      // The next note whose first article is new, else the last note.
      {Command::L, 0, 4},          {Command::L, 4, 5},         {Command::L, 5, 5},
      {Command::continue_, 0, 3},  {Command::jmp, 2, 2},       {Command::save, 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MovedArticle(index, c.from, 3, c.command), c.to)
        << static_cast<int>(c.command) << " from " << c.from;
  }
}

TEST_F(ArticleMovesTest, TheNoteOfAnArticle) {
  EXPECT_EQ(FirstOfNote(index, 1), 0);
  EXPECT_EQ(LastOfNote(index, 2), 3);
  // Same note number on another board is another note.
  EXPECT_EQ(FirstOfNote(index, 5), 5);
}

}  // namespace
}  // namespace tavi
