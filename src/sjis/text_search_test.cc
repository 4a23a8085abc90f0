#include "sjis/text_search.h"

#include <gtest/gtest.h>

#include "sjis/sjis.h"

namespace tavi::sjis {
namespace {

// Every trail byte that is also ASCII, as the second byte of a real
// character: 40h-7Eh (7Fh is never a trail byte).
std::string DoubleByteWithTrail(int trail) {
  return std::string{static_cast<char>(0x88), static_cast<char>(trail)};
}

struct MatchCase {
  const char* what;
  std::string pattern;
  std::string line;
  std::vector<TextMatch> matches;
};

TEST(TextSearchTest, MatchingRules) {
  const MatchCase cases[] = {
      // Boundaries: a byte of the pattern is found inside a character.
      {"backslash is the trail of 表", "\\", "表", {}},
      {"backslash after 表", "\\", "表\\", {{2, 3}}},
      {"A is the trail of 、", "A", "\x81\x41", {}},
      {"pattern across a character's middle", "\x5C\x95", "表表", {}},
      {"a pattern of a lead byte alone", "\x95", "表", {}},
      {"a pattern of a trail byte alone", "\x5C", "表", {}},
      {"lead-capable bytes before the match pair up", "x", "\x88\x88x", {{2, 3}}},
      {"an odd run makes the match a trail", "\x88" "x", "\x88\x88x", {}},
      {"a lead byte alone at the line's end", "\x95", "ab\x95", {{2, 3}}},
      {"a lead byte with a byte below the trail range", "\x95-", "a\x95-", {{1, 3}}},
      // Case and width.
      {"ASCII case", "Tavi", "TAVI tavi", {{0, 4}, {5, 9}}},
      {"full-width letters match half-width", "tavi", "ＴａＶｉ", {{0, 8}}},
      {"half-width matches full-width in the pattern", "ＴＡＶＩ", "tavi", {{0, 4}}},
      {"full-width digits", "2027", "２０２７年", {{0, 8}}},
      {"full-width symbols", "a-b/c@d", "ａ－ｂ／ｃ＠ｄ", {{0, 14}}},
      {"full-width backslash and the yen sign stay apart", "\\", "＼￥", {{0, 2}}},
      {"other full-width characters only match themselves", "が", "ガが", {{2, 4}}},
      // Katakana width.
      {"half-width kana", "ｶﾀｶﾅ", "カタカナ", {{0, 8}}},
      {"voiced mark taken with its kana", "ｶﾞ", "ガ", {{0, 2}}},
      {"full-width voiced in the pattern", "ガイド", "ｶﾞｲﾄﾞ", {{0, 5}}},
      {"semi-voiced", "ﾊﾟｿｺﾝ", "パソコン", {{0, 8}}},
      {"ｳﾞ is ヴ", "ヴ", "ｳﾞ", {{0, 2}}},
      {"a voiced kana is not its plain kana", "カ", "ｶﾞ", {}},
      {"a mark after an unvoiceable kana stands alone", "ｱﾞ", "ア゛", {{0, 4}}},
      {"half-width punctuation", "｢ｱｲ｣", "「アイ」", {{0, 8}}},
      // Several words: each found, in any order; the longest at a place.
      {"two words", "abc DEF", "def abc", {{0, 3}, {4, 7}}},
      {"full-width space separates", "abc　def", "defabc", {{0, 3}, {3, 6}}},
      {"the longer of two words at one place", "ab abcd", "abcd", {{0, 4}}},
      {"blank pattern", "  　 ", "anything", {}},
  };
  for (const MatchCase& c : cases) {
    SearchPattern pattern(c.pattern);
    EXPECT_EQ(pattern.Matches(c.line), c.matches) << c.what;
    EXPECT_EQ(pattern.LineMatches(c.line), !c.matches.empty()) << c.what;
    // The fast test over raw bytes never misses what the line search finds.
    for (size_t w = 0; w < pattern.word_count(); ++w) {
      if (pattern.FindWord(w, c.line).begin != npos) {
        EXPECT_TRUE(pattern.MayOccur(w, c.line)) << c.what;
      }
    }
  }
}

TEST(TextSearchTest, EveryAsciiTrailByteIsStepped) {
  for (int trail = 0x40; trail <= 0x7E; ++trail) {
    std::string ascii(1, static_cast<char>(trail));
    std::string kanji = DoubleByteWithTrail(trail);
    SearchPattern pattern(ascii);
    if (pattern.empty()) continue;
    EXPECT_TRUE(pattern.Matches(kanji).empty()) << trail;
    EXPECT_FALSE(pattern.MayOccur(0, "\n" + kanji + kanji)) << trail;
    // Right after the character the byte is found.
    EXPECT_EQ(pattern.Matches(kanji + ascii), (std::vector<TextMatch>{{2, 3}})) << trail;
    EXPECT_TRUE(pattern.MayOccur(0, "\n" + kanji + ascii)) << trail;
  }
}

TEST(TextSearchTest, FastTestAgreesWithTheLineSearch) {
  // Raw blocks of several lines, the word sought at each place and in each
  // form: the fast test says yes exactly where a line holds a match.
  const std::string lines[] = {
      "Subject: 表示の話\n", "  ﾃﾞｨｽﾌﾟﾚｲ の ＴＥＳＴ\n", "表\\表\\n\n", "\x88\x88" "ab\n",
  };
  const std::string words[] = {"test", "ディスプレイ", "\\n", "表示", "ab", "\x88" "ab", "示の話題"};
  for (const std::string& typed : words) {
    SearchPattern pattern(typed);
    std::string block;
    bool in_lines = false;
    for (const std::string& line : lines) {
      block += line;
      in_lines = in_lines || pattern.LineMatches(line);
    }
    EXPECT_EQ(pattern.MayOccur(0, block), in_lines) << typed;
  }
}

TEST(TextSearchTest, WordsFoundNeedsEveryWord) {
  SearchPattern pattern("tavi 検索 ｶﾅ");
  ASSERT_EQ(pattern.word_count(), 3u);
  WordsFound found(pattern);
  EXPECT_TRUE(found.Add("カナ first"));
  EXPECT_FALSE(found.Add("nothing here"));
  EXPECT_FALSE(found.All());
  EXPECT_TRUE(found.Add("TAVI の検索"));
  EXPECT_TRUE(found.All());
  found.Reset();
  EXPECT_FALSE(found.All());
  // A word typed twice is one word.
  EXPECT_EQ(SearchPattern("ab AB ａｂ").word_count(), 1u);
  SearchPattern blank;
  WordsFound none(blank);
  EXPECT_FALSE(none.All());
}

TEST(TextSearchTest, FindWordFromAPosition) {
  SearchPattern pattern("ab");
  std::string line = "ab表ＡＢab";
  EXPECT_EQ(pattern.FindWord(0, line, 0), (TextMatch{0, 2}));
  EXPECT_EQ(pattern.FindWord(0, line, 2), (TextMatch{4, 8}));
  EXPECT_EQ(pattern.FindWord(0, line, 8), (TextMatch{8, 10}));
  EXPECT_EQ(pattern.FindWord(0, line, 10).begin, npos);
}

}  // namespace
}  // namespace tavi::sjis
