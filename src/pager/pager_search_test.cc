#include "pager/pager_search.h"

#include <gtest/gtest.h>

#include <string>

#include "config/key_bindings.h"
#include "pager/load_file_into_pager.h"
#include "pager/pager.h"
#include "testing/memory_env.h"
#include "testing/pager_fixture.h"
#include "testing/utf8_literal.h"

namespace tavi {
namespace {

constexpr uint16_t kReverse = 0x04;

struct PagerSearchTest : ::testing::Test {
  // Two header lines and 100 body lines ("line 0" ..), with "needle" put
  // into the body lines given.
  void FillWithNeedles(std::initializer_list<int> lines) {
    f.Fill(2, 100);
    for (int line : lines) f.buffer.SetLine(2 + line, "line " + std::to_string(line) + " a needle");
  }
  void Type(std::string_view text) {
    for (char c : text) f.keys().AddChar(static_cast<unsigned char>(c));
  }
  // `search` with a typed answer (Enter after it).
  void Search(std::string_view text) {
    f.keys().AddChar('/');
    Type(text);
    f.keys().AddChar('\r');
  }
  Command Run() { return Pager(f.screen.screen, f.buffer, f.common_command); }
  bool ScreenShows(std::string_view utf8) {
    for (int row = 0; row < 25; ++row) {
      if (f.Row(row).find(utf8) != std::string::npos) return true;
    }
    return false;
  }
  PagerFixture f;
};

TEST_F(PagerSearchTest, SearchBringsTheNextMatchingLineToTheTopOfTheBodyInReverse) {
  FillWithNeedles({30, 31, 60});
  f.buffer.text_attribute = 0xFFE1;
  Search("needle");
  f.keys().AddChar(0x1B);
  EXPECT_EQ(Run(), Command::escape);
  EXPECT_EQ(f.Row(0), "head 0");  // the fixed header stays
  EXPECT_EQ(f.Row(2), "line 30 a needle");
  EXPECT_EQ(f.Row(3), "line 31 a needle");
  // Both matches on screen are reversed, and only the matched text.
  for (int row : {2, 3}) {
    EXPECT_EQ(f.Attribute(10, row), 0xFFE1 ^ kReverse) << row;
    EXPECT_EQ(f.Attribute(15, row), 0xFFE1 ^ kReverse) << row;
    EXPECT_EQ(f.Attribute(9, row), 0xFFE1) << row;
    EXPECT_EQ(f.Attribute(16, row) & kReverse, 0) << row;
  }
  EXPECT_EQ(f.Attribute(0, 4), 0xFFE1);
  EXPECT_TRUE(f.handed_on.empty());  // the search is no common command
}

TEST_F(PagerSearchTest, NextFindsTheFollowingMatchesAndSaysWhenThereAreNoMore) {
  struct Case {
    const char* name;
    std::string keys;  // after the first search
    std::string first_body_row;
    bool not_found;
  } cases[] = {
      {"next", "f", "line 31 a needle", false},
      {"next twice", "ff", "line 60 a needle", false},
      {"an empty answer repeats the text", "/\r", "line 31 a needle", false},
      // Line 90 cannot reach the top (the last screen starts at line 78):
      // the next search goes on past it all the same.
      {"past the last match", "fff", "line 78", false},
      {"beyond it", "ffff", "line 78", true},
      {"ESC at the prompt leaves the view", "/x\x1b", "line 30 a needle", false},
  };
  for (const Case& c : cases) {
    FillWithNeedles({30, 31, 60, 90});
    Search("needle");
    Type(c.keys);
    if (c.not_found) {
      // The script ends under the message, on screen until the next key.
      EXPECT_THROW(Run(), platform::ScriptExhausted) << c.name;
    } else {
      f.keys().AddChar(0x1B);
      EXPECT_EQ(Run(), Command::escape) << c.name;
    }
    EXPECT_EQ(f.Row(2), c.first_body_row) << c.name;
    EXPECT_EQ(ScreenShows(Utf8(u8"見つかりません")), c.not_found) << c.name;
  }
}

// "見つかりません" is a notice on the message line: the key after it is no
// answer to it but acts as it always does, and takes the box away.
TEST_F(PagerSearchTest, TheNextKeyAfterNotFoundActsAtOnce) {
  struct Case {
    const char* name;
    std::vector<KeyRecord> after;  // the keys after the failed search
    Command returned;
    std::string first_body_row;
  } cases[] = {
      {"ESC leaves the pager", {{0, 0x1B, 0}}, Command::escape, "line 30 a needle"},
      {"a line up moves the view", {{kUp, 0x7F, 0}, {0, 0x1B, 0}}, Command::escape, "line 29"},
      {"the search again", {{0, '/', 0}, {0, 0x1B, 0}, {0, 0x1B, 0}}, Command::escape,
       "line 30 a needle"},
  };
  for (const Case& c : cases) {
    FillWithNeedles({30});
    Search("needle");
    Type("f");  // none after line 30
    for (KeyRecord key : c.after) f.keys().AddKey(key);
    EXPECT_EQ(Run(), c.returned) << c.name;
    EXPECT_EQ(f.Row(2), c.first_body_row) << c.name;
    EXPECT_FALSE(ScreenShows(Utf8(u8"見つかりません"))) << c.name;
  }
  // In the confirmations' pager too: the answer after it is taken.
  FillWithNeedles({});
  Search("needle");
  f.keys().AddChar('y');
  EXPECT_EQ(PromptPager(f.screen.screen, f.buffer, "Q?", f.common_command), Answer::yes);
}

// A captured line longer than 80 columns is held as several display lines;
// a match the cut splits is found on the line where it begins and shown in
// reverse on both.
TEST_F(PagerSearchTest, AMatchSplitByTheCutIsFoundAndShownOnBothLines) {
  struct Span {
    int row, from, to;  // reversed columns [from, to) of a screen row
  };
  struct Case {
    const char* name;
    std::string long_line;  // body line 1, cut into lines 1 and 2
    std::string pattern;
    std::string first_body_row;  // UTF-8; empty: not found
    std::vector<Span> reversed;
  } cases[] = {
      {"ASCII, any case", std::string(75, 'x') + "needle tail", "NEEDLE",
       std::string(75, 'x') + "needl", {{2, 75, 80}, {3, 0, 1}}},
      {"double-byte", std::string(76, 'x') + "こんにちは", "んにち",
       std::string(76, 'x') + Utf8(u8"こん"), {{2, 78, 80}, {3, 0, 4}}},
      {"a character that did not fit goes to the next line", std::string(79, 'x') + "表示です",
       "x表示", std::string(79, 'x'), {{2, 78, 79}, {3, 0, 4}}},
      {"a half-width kana and its voiced mark", std::string(79, 'x') + "ｶﾞｲﾄﾞ!", "ガイド",
       std::string(79, 'x') + Utf8(u8"ｶ"), {{2, 79, 80}, {3, 0, 4}}},
      // ｶ with the mark after the cut is ｶﾞ, no カ.
      {"a kana whose mark is after the cut", std::string(79, 'x') + "ｶﾞ", "カ", "", {}},
      {"a match in the later piece", std::string(80, 'x') + "ab needle", "needle",
       "ab needle", {{2, 3, 9}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.Fill(2, 0);
    platform::MemoryEnv env;
    std::string text = "first\r\n" + c.long_line + "\r\n";
    for (int i = 0; i < 40; ++i) text += "after " + std::to_string(i) + "\r\n";
    env.AddFile("/text", text);
    File file = OpenFile(env, "/text", "rb");
    LineBuffer line;
    LoadFileIntoPager(file, f.buffer, line, DisplayLineOptions{});
    ASSERT_TRUE(f.buffer.Continues(4));
    f.screen.screen.state.search = c.pattern;
    Type("f");  // on from body line 1
    if (c.first_body_row.empty()) {
      EXPECT_THROW(Run(), platform::ScriptExhausted);  // under the message
      EXPECT_EQ(f.Row(2), "first");
      EXPECT_TRUE(ScreenShows(Utf8(u8"見つかりません")));
      continue;
    }
    f.keys().AddChar(0x1B);
    EXPECT_EQ(Run(), Command::escape);
    EXPECT_EQ(f.Row(2), c.first_body_row);
    for (int row : {2, 3}) {
      for (int column = 0; column < 80; ++column) {
        bool wanted = false;
        for (const Span& s : c.reversed) wanted |= s.row == row && column >= s.from && column < s.to;
        EXPECT_EQ((f.Attribute(column, row) & kReverse) != 0, wanted) << row << ":" << column;
      }
    }
  }
}

TEST_F(PagerSearchTest, AReaderOpenedAtAHitShowsTheFirstMatchAndClearsTheRequest) {
  FillWithNeedles({40});
  f.buffer.SetLine(0, "head needle");  // the header is not searched for a move
  f.screen.screen.state.search = "needle";
  f.buffer.show_first_match = true;
  f.keys().AddChar(0x1B);
  EXPECT_EQ(Run(), Command::escape);
  EXPECT_EQ(f.Row(2), "line 40 a needle");
  EXPECT_EQ(f.Attribute(5, 0), f.buffer.text_attribute ^ kReverse);
  EXPECT_FALSE(f.buffer.show_first_match);

  // Shown again without the request: from the top, nothing highlighted.
  f.keys().AddChar(0x1B);
  EXPECT_EQ(Run(), Command::escape);
  EXPECT_EQ(f.Row(2), "line 0");
  EXPECT_EQ(f.Attribute(5, 0), f.buffer.text_attribute);
}

TEST_F(PagerSearchTest, ATextIsFoundAtCharacterBoundariesOnly) {
  // 表 is 95h 5Ch: its trail byte is the backslash.
  f.Fill(2, 100);
  f.buffer.SetLine(10, "表示");
  f.buffer.SetLine(50, "C:\\DOS");
  Search("\\");
  f.keys().AddChar(0x1B);
  EXPECT_EQ(Run(), Command::escape);
  EXPECT_EQ(f.Row(2), "C:\\DOS");
  EXPECT_EQ(f.Attribute(2, 2) & kReverse, kReverse);
  EXPECT_EQ(f.Attribute(1, 2) & kReverse, 0);
}

TEST_F(PagerSearchTest, TheLinesOfACompleteEncodedBlockAreNotSearched) {
  FillWithNeedles({60});
  // Body lines 10-12: a uuencoded block whose data holds the text.
  f.buffer.SetLine(12, "begin 644 needle.txt");
  f.buffer.SetLine(13, "Mneedle");
  f.buffer.SetLine(14, "end");
  Search("needle");
  f.keys().AddChar(0x1B);
  EXPECT_EQ(Run(), Command::escape);
  EXPECT_EQ(f.Row(2), "line 60 a needle");
}

TEST_F(PagerSearchTest, TheConfirmationsPagerSearchesToo) {
  FillWithNeedles({50});
  Search("needle");
  f.keys().AddChar('y');
  EXPECT_EQ(PromptPager(f.screen.screen, f.buffer, "Q?", f.common_command), Answer::yes);
  EXPECT_EQ(f.Row(2), "line 50 a needle");
}

}  // namespace
}  // namespace tavi
