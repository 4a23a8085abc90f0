#include "record/author_line.h"

#include <gtest/gtest.h>

#include <string>

namespace tavi {
namespace {

TEST(AuthorLineTest, IdAndHandle) {
  struct Case {
    std::string line, id, handle;
  } cases[] = {
      {"From : TARO0001 (山田太郎)", "TARO0001", "山田太郎"},
      {"From: HANA0002 (Hanako)", "HANA0002", "Hanako"},
      {"Sender : SYSOP", "SYSOP", "謎"},
      {"Author:: ABC (x (y) z)  Date: 95/06/10", "ABC", "x (y) z"},
      // "Author" is looked for before "From", wherever it stands.
      {"From X Author: REAL (Real)", "REAL", "Real"},
      {"Date : 95/06/10 12:00:00  Lines: 8", "********", "謎"},
      {"(不明)", "********", "不明"},
      {"From : ID0000001234 (h)", "ID000000", "h"},                // id cut to 8 columns
      {"From : ABC (12345678901234567890)", "ABC", "12345678901234567"},
      {"From : ABC (ああああああああああ)", "ABC", "ああああああああ"},  // 16 of 17 columns
      {"From : ABC (no end", "ABC", "no end"},
      // Without a space after the id the handle is looked for from the id on.
      {"From:(handle)", "(handle)", "handle"},
      {"From : ", "", "謎"},
  };
  for (const Case& c : cases) {
    Author a = ParseAuthorLine(c.line);
    EXPECT_EQ(a.id, c.id) << c.line;
    EXPECT_EQ(a.handle, c.handle) << c.line;
  }
}

}  // namespace
}  // namespace tavi
