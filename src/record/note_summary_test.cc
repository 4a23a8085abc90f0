#include <gtest/gtest.h>

#include "record/note_summary.h"

namespace tavi {
namespace {

struct Article {
  uint8_t board;
  uint16_t note, response, flags;
};

void Fill(logindex::LogIndex& index, std::initializer_list<Article> articles) {
  index.Allocate(64, 1, 1);
  index.AddLoadedBoard("A");
  index.AddLoadedBoard("B");
  for (const Article& a : articles) {
    logindex::ArticleRecord& r = index.NextArticle();
    r.set_board(a.board);
    r.set_note(a.note);
    r.set_response(a.response);
    r.set_flags(a.flags);
    index.AddArticle();
  }
}

TEST(NoteSummaryTest, CountAndStatusComeFromTheNotesLastArticle) {
  logindex::LogIndex index;
  Fill(index, {{0, 1, 0, 0},
               {0, 1, 2, 0x0001},        // a responds-to number in bits 0-12
               {0, 1, 5, 0x2000 | 0x0004},  // closed since
               {0, 2, 0, 0x8000},        // only its base note
               {0, 3, 4, 0},             // no base note captured
               {1, 3, 0, 0x4000}});      // the same number on another board
  struct Case {
    size_t article;
    uint16_t count, status;
  } cases[] = {
      {0, 5, 0x2000}, {1, 5, 0x2000}, {2, 5, 0x2000},  // from any article of the note
      {3, 0, 0x8000}, {4, 4, 0},      {5, 0, 0x4000},
      {6, 0, 0},  // past the table
  };
  for (const Case& c : cases) {
    NoteSummary s = SummarizeNote(index, c.article);
    EXPECT_EQ(s.response_count, c.count) << c.article;
    EXPECT_EQ(s.status, c.status) << c.article;
  }
}

}  // namespace
}  // namespace tavi
