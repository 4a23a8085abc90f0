/*
 * Feeds the loader small code files and checks both the resulting tables and how the load ended.
 * Most tests go through Load, which returns the exit message and the tables as one value; the
 * number parser is called directly, and the test of a configured file name sets up its own
 * environment. Expectations look at the stored entries, and where precedence or a full list
 * matters, also at what Translate makes of a code.
 */
#include "screen/code_table.h"

#include <gtest/gtest.h>

#include "testing/test_config.h"

namespace tavi {
namespace {

constexpr const char* kInvalid = "TDF ファイルが不正です";

struct Loaded {
  std::string message;  // "(returned)" when it loaded
  DisplayCodeTables tables;
};

// Each call starts from a new configuration and new tables, so cases cannot affect one another. An
// empty `file` adds no file at all, which is how the missing file is tested.
Loaded Load(const std::string& file, const std::string& tdfname = "") {
  TestConfig t;
  if (!file.empty()) t.env.AddFile("/tavi/tavi.tdf", file);
  t.settings.tdfname = tdfname;
  Loaded loaded;
  loaded.message =
      ExitMessageOf([&] { LoadCodeTable(t.env, t.settings, t.paths, t.line, loaded.tables); });
  return loaded;
}

// Entry i gets 255 - i, so entry 200 becomes 55. The two are never equal, so each loaded value
// differs from the identity default.
std::string AnkSection(int count, int per_line = 16) {
  std::string text = "#ANK CODE\r\n";
  for (int i = 0; i < count; ++i) {
    char number[8];
    std::snprintf(number, sizeof number, "%X", 255 - i);
    text += number;
    text += (i + 1) % per_line == 0 ? "\r\n" : " ";
  }
  return text + "\r\n";
}

TEST(CodeTableTest, ReadHexNumber) {
  // `end` is where the position must stand afterwards: "  ff," stops at 4, on the comma, and "zz"
  // leaves it at 0.
  struct Case {
    std::string text;
    uint16_t value;
    size_t end;
  } cases[] = {
      {"2421", 0x2421, 4}, {"  ff,", 0xFF, 4},  {"+100", 0x100, 4},  {"-1", 0xFFFF, 2},
      {"0x1A", 0x1A, 4},   {"0xg", 0, 1},       {"zz", 0, 0},        {"12345", 0x2345, 5},
      {"e1 ", 0xE1, 2},    {"", 0, 0},
  };
  for (const Case& c : cases) {
    size_t pos = 0;
    EXPECT_EQ(ReadHexNumber(c.text, pos), c.value) << c.text;
    EXPECT_EQ(pos, c.end) << c.text;
  }
}

TEST(CodeTableTest, NoFileKeepsTheDefaults) {
  Loaded l = Load("");
  EXPECT_EQ(l.message, "(returned)");
  for (int i = 0; i < 256; ++i) EXPECT_EQ(l.tables.single[i], i);
  EXPECT_EQ(l.tables.ranges[0].high, 0);
  EXPECT_EQ(l.tables.pairs[0].code, 0);
}

TEST(CodeTableTest, AnkSection) {
  Loaded full = Load(AnkSection(256));
  EXPECT_EQ(full.message, "(returned)");
  EXPECT_EQ(full.tables.single[0], 255);
  EXPECT_EQ(full.tables.single[255], 0);

  // Numbers may spread over lines of any length, with comments and blanks.
  Loaded spread = Load("; code table\r\n" + AnkSection(256, 50) + "; the end\r\n");
  EXPECT_EQ(spread.message, "(returned)");
  EXPECT_EQ(spread.tables.single[200], 55);

  // One entry is still unfilled when the next header comes, and in the case after it when the file
  // ends.
  EXPECT_EQ(Load(AnkSection(255) + "#KANJI SCOPE\r\n").message, kInvalid);
  EXPECT_EQ(Load(AnkSection(255)).message, kInvalid);

  // A token that is not a number: it and every entry after it read as 0.
  Loaded bad = Load("#ANK CODE\r\n1 2 zz 4\r\n");
  // The position sticks at "zz", so the 4 is never read and the remaining entries become 0 without
  // asking for another line, which would have ended the program.
  EXPECT_EQ(bad.message, "(returned)");
  EXPECT_EQ(bad.tables.single[1], 2);
  EXPECT_EQ(bad.tables.single[2], 0);
  EXPECT_EQ(bad.tables.single[255], 0);
}

TEST(CodeTableTest, ScopeSection) {
  Loaded l = Load(
      "#KANJI SCOPE\r\n"
      "2421,247E,+100   ; hiragana to katakana\r\n"
      "2421,2421,2020\r\n"
      "2422,2423,-1,41\r\n"
      "2430,2431,,41\r\n"
      "2440 2441,1\r\n"     // no comma: skipped
      "2450,\r\n"           // nothing after the comma: skipped
      "2460,2461,\r\n"      // the same after high
      "\r\n"
      "2470,2471,5\r\n");
  ASSERT_EQ(l.message, "(returned)");
  const auto& r = l.tables.ranges;
  EXPECT_EQ(r[0].low, 0x2421);
  EXPECT_EQ(r[0].high, 0x247E);
  EXPECT_EQ(r[0].value, 0x100);
  EXPECT_EQ(r[0].mode, kRangeRelative);
  EXPECT_EQ(r[0].attribute, 0xFF00);
  EXPECT_EQ(r[1].value, 0x2020);
  EXPECT_EQ(r[1].mode, kRangeAbsolute);
  EXPECT_EQ(r[2].value, 0xFFFF);
  EXPECT_EQ(r[2].mode, kRangeRelative);
  EXPECT_EQ(r[2].attribute, 0xFF41);
  EXPECT_EQ(r[3].value, 0);
  EXPECT_EQ(r[3].mode, kRangeRelative);
  EXPECT_EQ(r[3].attribute, 0xFF41);
  // The three rejected lines before this one used up no slot, so 2470 lands at index 4.
  EXPECT_EQ(r[4].low, 0x2470);
  EXPECT_EQ(r[4].mode, kRangeAbsolute);
  EXPECT_EQ(r[5].high, 0);
  // What the entries do: hiragana shown as katakana, 2421h as the ANK space.
  EXPECT_EQ(l.tables.Translate(0x2426).code, 0x2526);
  EXPECT_EQ(l.tables.Translate(0x2421).code, 0x2521);  // the first match wins
}

TEST(CodeTableTest, AgreeSection) {
  Loaded l = Load("#KANJI AGREE\r\n2422,2423\r\n2424,2425,e1\r\n2426,2427,\r\n");
  ASSERT_EQ(l.message, "(returned)");
  EXPECT_EQ(l.tables.pairs[0].replacement, 0x2423);
  EXPECT_EQ(l.tables.pairs[0].attribute, 0);
  EXPECT_EQ(l.tables.pairs[1].attribute, 0xFFE1);
  EXPECT_EQ(l.tables.pairs[2].code, 0x2426);
  // Nothing follows the last comma, so the attribute keeps its default 0 and does not become
  // 0xFF00.
  EXPECT_EQ(l.tables.pairs[2].attribute, 0);

  EXPECT_EQ(Load("#KANJI AGREE\r\n2422 2423\r\n").message, kInvalid);
  EXPECT_EQ(Load("#KANJI AGREE\r\n2422,2423;x\r\n").message, "(returned)");  // a comment
  // After 2423 only a comma or the end of the line is accepted, and here a blank stands there.
  EXPECT_EQ(Load("#KANJI AGREE\r\n2422,2423 41\r\n").message, kInvalid);
}

TEST(CodeTableTest, FullListsIgnoreFurtherLines) {
  std::string scope = "#KANJI SCOPE\r\n";
  // The decimal digits are read back as hexadecimal: i = 15 writes "2115", stored as 0x2115 in the
  // last of the 16 slots, and the seventeenth line finds the list full.
  for (int i = 0; i < 17; ++i) scope += std::to_string(2100 + i) + "," + std::to_string(2100 + i) + ",+1\r\n";
  std::string agree = "#KANJI AGREE\r\n";
  for (int i = 0; i < 129; ++i) agree += std::to_string(3000 + i) + ",2121\r\n";
  Loaded l = Load(scope + agree);
  ASSERT_EQ(l.message, "(returned)");
  EXPECT_EQ(l.tables.ranges[15].low, 0x2115);
  EXPECT_EQ(l.tables.pairs[127].code, 0x3127);
  // The lookups search a full list to its last entry, and no further.
  EXPECT_EQ(l.tables.Translate(0x2115).code, 0x2116);
  EXPECT_EQ(l.tables.Translate(0x3127).code, 0x2121);
  // This is the code of the seventeenth range line, which was not stored, so it comes back
  // unchanged.
  EXPECT_EQ(l.tables.Translate(0x2116).code, 0x2116);
}

TEST(CodeTableTest, SectionOrder) {
  // The pair section first: both load.
  Loaded reversed = Load("#KANJI AGREE\r\n2422,2423\r\n#KANJI SCOPE\r\n2421,247E,+100\r\n");
  ASSERT_EQ(reversed.message, "(returned)");
  EXPECT_EQ(reversed.tables.pairs[0].code, 0x2422);
  EXPECT_EQ(reversed.tables.ranges[0].low, 0x2421);

  // The range section runs straight into the pair section.
  Loaded chained = Load("#KANJI SCOPE\r\n2421,247E,+100\r\n#KANJI AGREE\r\n2422,2423\r\n");
  EXPECT_EQ(chained.tables.ranges[0].low, 0x2421);
  EXPECT_EQ(chained.tables.pairs[0].code, 0x2422);

  // "#ANK CODE" after the range section is passed over with its numbers.
  Loaded skipped = Load("#KANJI SCOPE\r\n2421,247E,+100\r\n" + AnkSection(256));
  ASSERT_EQ(skipped.message, "(returned)");
  // The range section takes "#ANK CODE" as its end and the number lines match no header, so entry
  // 0 keeps its default 0 where the section would have put 255.
  EXPECT_EQ(skipped.tables.single[0], 0);

  // Lines outside a section and unknown headers are ignored.
  Loaded other = Load("hello\r\n#OTHER\r\n2421,2422\r\n");
  EXPECT_EQ(other.message, "(returned)");
  EXPECT_EQ(other.tables.pairs[0].code, 0);
}

TEST(CodeTableTest, TdfnameIsUsed) {
  TestConfig t;
  t.env.AddFile("/data/my.tdf", "#KANJI AGREE\r\n2422,2423\r\n");
  t.settings.tdfname = "/data/my.tdf";
  DisplayCodeTables tables;
  LoadCodeTable(t.env, t.settings, t.paths, t.line, tables);
  EXPECT_EQ(tables.pairs[0].code, 0x2422);
}

}  // namespace
}  // namespace tavi
