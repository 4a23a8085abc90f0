/*
 * Checks the start and end rules of encoded blocks on single lines, without a reader or a file.
 * The start cases compare the result, the kind and the ish budget; the end tests build a block
 * already in progress and feed it lines in order, since an ish block changes with the lines it
 * counts.
 */
#include "pager/encoded_block.h"

#include <gtest/gtest.h>

#include <string>

namespace tavi {
namespace {

TEST(EncodedBlockTest, StartTest) {
  struct Case {
    std::string line;
    EncodedBlockKind kind;
    int16_t budget;
  } cases[] = {
      {"begin 644 photo.jpg", EncodedBlockKind::kUuencode, 0},
      {"begin 0755 a b", EncodedBlockKind::kUuencode, 0},
      {"begin  name", EncodedBlockKind::kUuencode, 0},  // no digits, then the space
      {"begin name", EncodedBlockKind::kNone, 0},
      {"begin 644", EncodedBlockKind::kNone, 0},
      {"begin 648 x", EncodedBlockKind::kNone, 0},
      {"beginning of it", EncodedBlockKind::kNone, 0},
      {"Begin 644 x", EncodedBlockKind::kNone, 0},
      {"<<< data.lzh for ish [ 10 ] >>>", EncodedBlockKind::kIsh, 5},
      {"<<< ish [ 3 ] [ 20 ]", EncodedBlockKind::kIsh, 15},  // the last "["
      {"<<< ish [abc", EncodedBlockKind::kIsh, -5},
      {"<<< ish [  70000", EncodedBlockKind::kIsh, static_cast<int16_t>(70000 - 5)},
      {"<<< data [ 10 ]", EncodedBlockKind::kNone, 0},
      {"<<< ish 10", EncodedBlockKind::kNone, 0},
      {"<< ish [ 10 ]", EncodedBlockKind::kNone, 0},
      {" <<< ish [ 10 ]", EncodedBlockKind::kNone, 0},
  };
  for (const Case& c : cases) {
    // A new block for each case: where no start is found, kind and budget must still hold their
    // defaults, which shows the block was left alone.
    EncodedBlock block;
    EXPECT_EQ(StartsEncodedBlock(c.line, block), c.kind != EncodedBlockKind::kNone) << c.line;
    EXPECT_EQ(block.kind, c.kind) << c.line;
    EXPECT_EQ(block.ish_budget, c.budget) << c.line;
  }
}

TEST(EncodedBlockTest, UuencodeEndsAtExactlyEnd) {
  EncodedBlock block{EncodedBlockKind::kUuencode, 0};
  // Near misses in spaces, case and length, together with lines that can stand inside the data,
  // must leave the block open.
  for (std::string line : {"end ", " end", "END", "ends", "", "`"}) {
    EXPECT_FALSE(EndsEncodedBlock(line, block)) << line;
  }
  EXPECT_TRUE(EndsEncodedBlock("end", block));
}

TEST(EncodedBlockTest, IshCountsItsLinesDown) {
  // The two "data" lines take the budget from 2 to 0; the empty and "!!" lines cost nothing, even
  // at 0, so the block stays open until the next counted line.
  EncodedBlock block{EncodedBlockKind::kIsh, 2};
  EXPECT_FALSE(EndsEncodedBlock("data", block));
  EXPECT_FALSE(EndsEncodedBlock("", block));
  EXPECT_FALSE(EndsEncodedBlock("!!", block));
  EXPECT_EQ(block.ish_budget, 1);
  EXPECT_FALSE(EndsEncodedBlock("data", block));
  EXPECT_EQ(block.ish_budget, 0);
  EXPECT_FALSE(EndsEncodedBlock("!!x", block));
  EXPECT_TRUE(EndsEncodedBlock("end of block", block));
  // "end" means nothing to ish, and nothing ends a block of no kind.
  EncodedBlock more{EncodedBlockKind::kIsh, 1};
  EXPECT_FALSE(EndsEncodedBlock("end", more));
  EncodedBlock none;
  EXPECT_FALSE(EndsEncodedBlock("end", none));
}

}  // namespace
}  // namespace tavi
