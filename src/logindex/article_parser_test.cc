/*
 * Checks how notes and responses are parsed at three levels: the header line test alone, whole
 * scans of a log through the scan fixture, and one article header parsed in isolation. The whole
 * scans compare the records, dates, styles and fatal messages a log leaves behind. The isolated
 * runs feed the same text to the parser's two ways and turn the resulting state into one string,
 * so that a difference shows as unequal text. Since a parse changes the settings, the index and
 * the reader's position, each isolated run starts from newly built objects.
 */
#include "logindex/article_parser.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "logindex/log_reader.h"
#include "testing/scan_fixture.h"

namespace tavi::logindex {
namespace {

// Both branches of the test are covered: digits straight behind the prefix and then "(" take the
// short one, while "Note  -3(X)" and "Note 12)(FOO" fall through to Number and the search for
// parentheses. The negative number passes because only zero is refused; "Note 12(FO)O)" fails
// because its first ")" is not the last character.
TEST(NoteHeaderTest, NumberParenthesesAndLastCharacter) {
  struct Case {
    const char* line;
    UpSystem up;
    bool header;
  };
  const Case cases[] = {
      {"Note 12(FOO)", UpSystem::KTXmmm, true},
      {"Note 0(FOO)", UpSystem::KTXmmm, false},
      {"Note 12(FOO) x", UpSystem::KTXmmm, false},
      {"Note 12 FOO", UpSystem::KTXmmm, false},
      {"Note 12(FO)O)", UpSystem::KTXmmm, false},
      {"Note 12)(FOO", UpSystem::KTXmmm, false},
      {"Note  -3(X)", UpSystem::KTXmmm, true},
      {"Note 7(掲示板)", UpSystem::wtmmm, true},
      {" Note 5(X)", UpSystem::KTXmmm, false},
      {" Note 5(X)", UpSystem::KTXasc, true},
      {"Note 5(X)", UpSystem::KTXasc, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsNoteHeaderLine(c.line, DialectOf(c.up)), c.header) << c.line;
}

class ArticleScanTest : public ScanFixture {};

TEST_F(ArticleScanTest, RecordsCarryBoardNumbersFlagsDateAndOffset) {
  // The third line of an article is compared with the deletion text as a whole, so the trailing
  // blank in BAZ's keeps that article. FOO's response has its date inside the "re:" line, which
  // sends it the line-by-line way.
  std::string log = CrLf({
      "<FOO>",
      "Note 12(FOO)",
      "[ BASENOTE ] ** Closed ** ** Important **",
      "From : abc01 (Taro)",
      "Date : 95/06/10 12:34:56",
      "body",
      "Note 12(FOO)",
      "[ RESPONSE: 3 ] ** Authorize write only **",
      "From : abc02 (Jiro)",
      "Subject: a reply",
      "by abc02 re:  2 Date : 95/06/11 08:00:00",
      "Note 9(BAR)",
      "[ BASENOTE ]",
      "** 削除されています **",
      "Note 4(BAZ)",
      "[ RESPONSE:1 ]",
      "** 削除されています ** ",
      "Date : 95/06/12 09:10:12",
  });
  AddLog("pc.log", log);
  ASSERT_EQ(Scan(), "");
  ASSERT_EQ(index().article_count(), 3u);
  // Boards in order of first appearance; the deleted article's board stays.
  EXPECT_EQ(index().boards(), (std::vector<std::string>{"FOO", "BAR", "BAZ"}));
  struct Want {
    uint8_t board;
    uint16_t note, response;
    uint32_t date;
    uint32_t offset;
    uint16_t flags;
  };
  // The day is packed in the upper 16 bits, the time in the lower: 12:34:56 gives 12 * 2048 + 34 *
  // 32 + 56 / 2 = 0x645C. The first offset is 7, the length of "<FOO>" with its line end;
  // searching from 8 finds the second "Note 12". In the flags 0x2000 is closed, 0x4000
  // authorize-write-only and 0x8000 important, with the number responded to, here 2, below them.
  const Want want[] = {
      {0, 12, 0, 0x1ECA645C, 7, 0xA000},
      {0, 12, 3, Day(1995, 6, 11, 8), static_cast<uint32_t>(log.find("Note 12", 8)), 0x4002},
      {2, 4, 1, 0x1ECC0000 | (9 * 2048 + 10 * 32 + 6), static_cast<uint32_t>(log.find("Note 4")),
       0},
  };
  for (size_t i = 0; i < 3; ++i) {
    const ArticleRecord& r = index().article(i);
    EXPECT_EQ(r.board(), want[i].board) << i;
    EXPECT_EQ(r.log_file(), 0) << i;
    EXPECT_EQ(r.note(), want[i].note) << i;
    EXPECT_EQ(r.response(), want[i].response) << i;
    EXPECT_EQ(r.date(), want[i].date) << i;
    EXPECT_EQ(r.offset(), want[i].offset) << i;
    EXPECT_EQ(r.flags(), want[i].flags) << i;
  }
  EXPECT_EQ(index().subject_style, 1);
  EXPECT_EQ(index().header_style, 0);
  EXPECT_EQ(settings().newestseq, index().article(2).date());
  EXPECT_EQ(settings().lastlogin, 0u);
  // Every parsed article draws a mark, the deleted one too.
  EXPECT_EQ(display.With("mark:").size(), 4u);
}

TEST_F(ArticleScanTest, KTXzmmFindsTheFirstDateByItsFallbackThenReadsResponseTo) {
  // This dialect accepts "Lines: " headers, so the first date is found while header_style is still
  // 0. Finding it sets header_style, and from then on an article with a non-zero response number
  // reads one more line after its date.
  settings().dialect = &DialectOf(UpSystem::KTXzmm);
  AddLog("pc.log", CrLf({
                       "Note 3(ZMM)",
                       "[ BASENOTE ]",
                       "From: abc01",
                       "Lines: 4  Date: 1995-06-10 12:34:56",
                       "Note 3(ZMM)",
                       "[ RESPONSE: 1 ]",
                       "From: abc02",
                       "Lines: 2  Date: 1995-06-10 13:00:00",
                       "Response-To: 0",
                       "Note 3(ZMM)",
                       "[ RESPONSE: 2 ]",
                       "From: abc03",
                       "Lines: 2  Date: 1995-06-10 14:00:00",
                       "Response-To: 1",
                       "Note 3(ZMM)",
                       "[ RESPONSE: 3 ]",
                       "From: abc03",
                       "Lines: 2  Date: 1995-06-10 15:00:00",
                       "Note 3(ZMM)",
                       "[ BASENOTE ]",
                   }));
  // The last response has no Response-To line: the next header line is
  // consumed in its place, so the base note after it is never seen.
  ASSERT_EQ(Scan(), "");
  ASSERT_EQ(index().article_count(), 4u);
  EXPECT_EQ(index().header_style, 1);
  EXPECT_EQ(index().article(1).flags(), 0);
  EXPECT_EQ(index().article(2).flags(), 1);
  EXPECT_EQ(index().article(3).date(), Day(1995, 6, 10, 15));
}

// newestseq moves with every newer article, but the older dates shift only at the first newer one
// of a scan: historyseq takes lastlogin, then lastlogin takes newestseq. In the second scan note 3
// moves lastlogin to 11 June, note 4 is older and changes nothing, and note 5 moves newestseq
// alone to 13 June.
TEST_F(ArticleScanTest, NewestDateBookkeepingAcrossScans) {
  settings().incremental = true;
  // The "From" line has to be there, though its text is free: the parser reads a third line and
  // compares it only with the deletion text.
  auto note = [](int n, const char* date) {
    return CrLf({"Note " + std::to_string(n) + "(FOO)", "[ BASENOTE ]", "From : x",
                 std::string("Date : ") + date});
  };
  AddLog("pc.log", note(1, "95/06/10 10:00:00") + note(2, "95/06/11 10:00:00"), Day(1995, 6, 11));
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(settings().newestseq, Day(1995, 6, 11, 10));
  EXPECT_EQ(settings().lastlogin, 0u);
  // The next connection brings two newer notes and an older one.
  AppendLog("pc.log", note(3, "95/06/12 10:00:00") + note(4, "95/06/09 10:00:00") +
                          note(5, "95/06/13 10:00:00"),
            Day(1995, 6, 13));
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(settings().newestseq, Day(1995, 6, 13, 10));
  EXPECT_EQ(settings().lastlogin, Day(1995, 6, 11, 10));
  EXPECT_EQ(settings().historyseq, 0u);
  EXPECT_EQ(index().NewArticleCount(), 2u);  // notes 3 and 5
  // A scan that brings nothing newer keeps the dates.
  AppendLog("pc.log", note(6, "95/06/01 10:00:00"), Day(1995, 6, 14));
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(settings().lastlogin, Day(1995, 6, 11, 10));
  AppendLog("pc.log", note(7, "95/06/20 10:00:00"), Day(1995, 6, 20));
  ASSERT_EQ(Scan(), "");
  // Note 6 shifted nothing, so this shift starts from the second scan's values.
  EXPECT_EQ(settings().historyseq, Day(1995, 6, 11, 10));
  EXPECT_EQ(settings().lastlogin, Day(1995, 6, 13, 10));
  EXPECT_EQ(settings().newestseq, Day(1995, 6, 20, 10));
}

// The line named is the last one read. A number too large is reported at the header, before the
// kind line is read; a log that ends early is reported at its last line, blank lines counted. In
// the last case "Subject: s" stands in the "From" line's place, where it is not taken as a
// subject, and the next read finds the end.
TEST_F(ArticleScanTest, GrammarErrorsNameTheLogAndLine) {
  struct Case {
    std::string log;
    const char* message;
  };
  const Case cases[] = {
      {CrLf({"text", "Note 12(FOO)", "[ BASE NOTE ]"}), "pc.log(3) : 不正な記述が有りました\n"},
      {CrLf({"Note 65536(FOO)", "[ BASENOTE ]"}), "pc.log(1) : ノート番号が大きすぎます\n"},
      {CrLf({"Note 9999999999(FOO)", "[ BASENOTE ]"}), "pc.log(1) : ノート番号が大きすぎます\n"},
      {CrLf({"Note 1(FOO)", "[ BASENOTE ]", "From : x", "Dated 95/06/10 12:00:00"}),
       "pc.log(4) : 不正なタイムスタンプです\n"},
      {CrLf({"Note 1(FOO)", "[ BASENOTE ]", "From : x", "Date: 95/06/10 12:00:00"}),
       "pc.log(4) : 不正なタイムスタンプです\n"},
      {CrLf({"Note 1(FOO)", "[ BASENOTE ]", "From : x", "Date : 95/13/10 12:00:00"}),
       "pc.log(4) : ログの日付が変です.\n"},
      {CrLf({"Note 1(FOO)", "[ BASENOTE ]", "From : x"}), "pc.log(3) : ログが途中で切れています\n"},
      {CrLf({"", "", "Note 1(FOO)", "[ BASENOTE ]", "Subject: s"}),
       "pc.log(5) : ログが途中で切れています\n"},
  };
  for (const Case& c : cases) {
    AddLog("pc.log", c.log);
    EXPECT_EQ(Scan(), c.message) << c.log;
    EXPECT_FALSE(env.FileContent(IndexPath())) << "a failed scan wrote the index";
  }
}

// The third header meets article_count() == logmax(). The usual way declines on that too, so the
// line-by-line way ends the program, through ExitProgram directly and thus without a log name and
// line.
TEST_F(ArticleScanTest, TheFullArticleTableStopsTheScan) {
  settings().logmax = 2;
  std::string log;
  for (int n = 1; n <= 3; ++n) {
    log += CrLf({"Note " + std::to_string(n) + "(FOO)", "[ BASENOTE ]", "From : x",
                 "Date : 95/06/10 12:00:00"});
  }
  AddLog("pc.log", log);
  EXPECT_EQ(Scan(), "そろそろログの整理をして下さい");
}


// One article header parsed on its own: a net in memory, the log opened, the
// header line read, then one of the two ways of the article parser.
struct OneArticle {
  // The ways are called directly, since ParseArticle would hide which of the two handled the text.
  enum class Way { kUsual, kLineByLine };

  // header_style is a parameter because an earlier article may have set it already, and it changes
  // which date forms fit and whether a "Response-To: " line is read.
  OneArticle(const std::string& log, UpSystem up, uint8_t header_style,
             const std::string& closed) {
    settings.dialect = &DialectOf(up);
    settings.closed = closed;
    index.Allocate(16, 1, 1);
    index.header_style = header_style;
    platform::DirEntry e;
    e.name = "pc.log";
    index.RegisterLogFile(e);
    // With one board known beforehand, "Note 3(OLD)" names an existing board and the other headers
    // a new one, and a count still at 1 shows that a declined parse registered none.
    index.RegisterBoard("OLD");
    env.AddFile("/pc.log", log);
    reader.Open(env.Open("/pc.log", platform::OpenMode::kRead), 0);
  }

  // The state after the parse, or the fatal message; "gave up" when the
  // usual way declined, having changed nothing.
  std::string Run(Way way, bool skip_first_line) {
    ScanContext scan(settings, index, display);
    scan.reader = &reader;
    std::string_view header;
    if (skip_first_line) reader.Next(&header);
    reader.Next(&header);
    const uint64_t after_header = reader.offset();
    // The header counts as read already; the parser adds only the lines behind it, 2 for a deleted
    // article.
    index.log_file(0).lines = 1;
    scan.SetLine(header);
    std::string out;
    try {
      if (way == Way::kLineByLine) {
        // The offset is only passed on into the record, so a made-up value will do as long as both
        // ways get the same one.
        ParseArticleLineByLine(scan, 77);
      } else if (!ParseUsualArticle(scan, 77)) {
        // The reader must stand right behind the header again, because the line-by-line way starts
        // there and would otherwise miss lines.
        bool untouched = reader.offset() == after_header && index.log_file(0).lines == 1 &&
                         index.article_count() == 0 && index.boards().size() == 1 &&
                         settings.newestseq == 0 && index.subject_style == 0;
        // The second text differs from "gave up", so a caller that skips declined runs still
        // compares it and fails.
        return untouched ? "gave up" : "gave up, but changed the state";
      }
    } catch (const ProgramExit& e) {
      return "fatal: " + e.message;
    }
    // Line, offset and count show how far the parse read, which decides where a scan would go on.
    out += "line " + std::string(scan.line()) + " at " + std::to_string(reader.offset());
    out += " lines " + std::to_string(index.log_file(0).lines);
    for (const std::string& b : index.boards()) out += " board " + b;
    for (size_t i = 0; i < index.article_count(); ++i) {
      const ArticleRecord& r = index.articles()[i];
      // Comparing raw bytes covers the whole record without naming its fields.
      for (size_t k = 0; k < Record::kSize; ++k) out += " " + std::to_string(r.bytes()[k]);
    }
    out += " dates " + std::to_string(settings.newestseq) + " " +
           std::to_string(settings.lastlogin) + " styles " +
           std::to_string(index.subject_style) + std::to_string(index.header_style);
    return out;
  }

  platform::MemoryEnv env;
  Settings settings;
  LogIndex index;
  RecordingScanDisplay display;
  LogReader reader;
};

// A responds-to number lives in bits 0-12 of the flag word: one of 8192 or
// more must not set the closed, authorize-write-only or important bits. The
// usual way takes the "Response-To: " line and agrees with the line-by-line
// way; a "re:" line holds its date inside and goes the long way.
TEST_F(ArticleScanTest, ARespondsToNumberKeepsToItsThirteenBits) {
  struct Case {
    UpSystem up;
    std::string kind, date, after;
    // The number's low 13 bits plus the status bits: 9000 gives 808, 57344 (0xE000) gives 0, and
    // 65535 gives 0x1FFF.
    uint16_t flags;
  } cases[] = {
      {UpSystem::KTXmmm, "[ RESPONSE: 1 ]", "by abc02 re:9000 Date : 95/06/11 08:00:00", "", 9000 - 8192},
      {UpSystem::KTXmmm, "[ RESPONSE: 1 ]", "by abc02 re:8191 Date : 95/06/11 08:00:00", "", 8191},
      {UpSystem::KTXmmm, "[ RESPONSE: 1 ] ** Closed **", "by abc02 re: 65535 Date : 95/06/11 08:00:00",
       "", 0x2000 | 0x1FFF},
      {UpSystem::KTXzmm, "[ RESPONSE: 2 ]", "Lines: 2  Date: 1995-06-10 13:00:00", "Response-To: 9000",
       9000 - 8192},
      {UpSystem::KTXzmm, "[ RESPONSE: 2 ]", "Lines: 2  Date: 1995-06-10 13:00:00",
       "Response-To: 57344", 0},
      {UpSystem::KTXzmm, "[ RESPONSE: 2 ] ** Important **", "Lines: 2  Date: 1995-06-10 13:00:00",
       "Response-To: 8193", 0x8000 | 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = {"Note 3(FOO)", c.kind, "From : x"};
    // A "re:" number is looked for only in the line behind a "Subject:" line.
    if (c.up == UpSystem::KTXmmm) lines.push_back("Subject: s");
    lines.push_back(c.date);
    if (!c.after.empty()) lines.push_back(c.after);
    lines.push_back("body");
    std::string log;
    for (const std::string& line : lines) log += line + "\r\n";
    std::string usual = OneArticle(log, c.up, 0, "** Closed **").Run(OneArticle::Way::kUsual, false);
    std::string walked = OneArticle(log, c.up, 0, "** Closed **").Run(OneArticle::Way::kLineByLine, false);
    if (!c.after.empty()) {
      EXPECT_EQ(usual, walked) << c.after;
    }

    // The index left by the case before is removed, so that the one article counted below is this
    // case's own.
    env.Remove(IndexPath());
    settings().dialect = &DialectOf(c.up);
    AddLog("pc.log", log);
    ASSERT_EQ(Scan(), "");
    ASSERT_EQ(index().article_count(), 1u);
    EXPECT_EQ(index().article(0).flags(), c.flags) << c.date << c.after;
  }
}

// The usual way must give exactly what the line-by-line way gives whenever it
// takes an article, and change nothing when it declines.
TEST(ArticleParserTest, TheUsualWayAgreesWithTheLineByLineWay) {
  // The seed is fixed, so a failing round comes up again in the next run.
  std::mt19937 random(11);
  auto pick = [&](std::initializer_list<std::string_view> options) {
    return std::string(options.begin()[random() % options.size()]);
  };
  int usual = 0;
  for (int round = 0; round < 6000; ++round) {
    std::vector<std::string> lines;
    // "Note 00012" has five digits and fits; six digits, a value above 65535, and a blank or sign
    // before the number are declined. "Note 7((X))" is no header to IsNoteHeaderLine, but called
    // directly both ways cut its board as "(X)".
    lines.push_back(pick({"Note 12(FOO)", "Note 00012(FOO)", "Note 65535(BAR)", "Note 65536(FOO)",
                          "Note 123456(FOO)", "Note  7(FOO)", "Note +7(FOO)", "Note 7(掲示板)",
                          "Note 7((X))", "Note 3(OLD)"}));
    // Signs, a tab and nine or more digits are declined. 70000 is taken and, cut to 16 bits,
    // becomes 4464; "[ RESPONSE: ]" has no digits and gives 0. Double-byte text makes the usual
    // way search by characters instead of bytes.
    lines.push_back(pick({"[ BASENOTE ]", "[ BASENOTE ] ** Closed **", "[ RESPONSE: 3 ]",
                          "[ RESPONSE:12 ] ** Important ** ** Authorize write only **",
                          "[ RESPONSE: -3 ]", "[ RESPONSE: +3 ]", "[ RESPONSE:\t3 ]",
                          "[ RESPONSE: 99999999999 ]", "[ RESPONSE: 70000 ]", "[ RESPONSE: ]",
                          "[ RESPONSE: 5 ] 表示 ** Closed **", "[ BASE NOTE ]", "[ RESPONSE: 123456789 ]"}));
    lines.push_back(pick({"From : abc01 (Taro)", "** 削除されています **", "** 削除されています ** "}));
    if (random() % 3 == 0) {
      lines.push_back(pick({"Subject: a reply", "Subject:x"}));
      lines.push_back(pick({"by abc02 re:  2 Date : 95/06/11 08:00:00", "Date : 95/06/11 08:00:00",
                            "by abc02 re:x"}));
    } else {
      // What fits depends on the style: at the start of a line the usual way wants "Date :" while
      // header_style is 0 and "Date:" once it is set. A "Lines: " line needs header_style or a
      // dialect with lines_headers, and is declined when double-byte text stands before its date.
      lines.push_back(pick({"Date : 95/06/10 12:34:56  Lines: 14", "Date : 95/06/10 12:34:56",
                            "Date :1995/06/10 12:34:56", "Date: 95/06/10 12:34:56",
                            "Date : 95/13/10 12:34:56", "Date : 12:05pm 06/10/95",
                            "Date : 95/06/10 12:34:567", "Date : 95-06-10 12:34:56",
                            "Dated 95/06/10 12:34:56", "Lines: 3  Date: 1995-06-10 12:34:56",
                            "Lines: 8  Date: 1995-06-10 05:28:39", "Lines: 8  Date : 95/06/10 12:34:56",
                            "Lines: 8  表示 Date: 1995-06-10 05:28:39", "Lines: 8  Date: 95/06/10 12:34:56",
                            "Lines: 8  Date:1995-13-10 05:28:39", "Lines: 8"}));
    }
    lines.push_back(pick({"Response-To: 4", "text", ""}));
    // A long line in front moves the header to the end of the reader's
    // first buffer, so that its lines run over into the next read.
    std::string log = random() % 8 == 0 ? std::string(120 * 1024 - random() % 200, 'x') + "\r\n" : "";
    bool filler = !log.empty();
    // About one log in sixteen is cut to between one and all of its lines; the header stays, as
    // both ways expect it to be read already.
    size_t cut = random() % 16 == 0 ? 1 + random() % lines.size() : lines.size();
    for (size_t k = 0; k < cut; ++k) log += lines[k] + (random() % 8 == 0 ? "\n" : "\r\n");
    // This tail has no line end, so the log stops in the middle of a line.
    if (random() % 8 == 0) log += std::string(300, 'z');
    UpSystem up = random() % 4 == 0 ? UpSystem::KTXzmm : UpSystem::KTXmmm;
    auto style = static_cast<uint8_t>(random() % 4 == 0);
    // The flag texts are settings: a double-byte one, none, one byte.
    std::string closed = pick({"** Closed **", "** Closed **", "表示", "", "]"});
    std::string taken = OneArticle(log, up, style, closed).Run(OneArticle::Way::kUsual, filler);
    std::string walked = OneArticle(log, up, style, closed).Run(OneArticle::Way::kLineByLine, filler);
    if (taken == "gave up") continue;
    ASSERT_EQ(taken, walked) << log.substr(0, 400);
    // Counted so that the test cannot pass by declining nearly everything: more than 500 of the
    // 6000 rounds must have been compared.
    ++usual;
  }
  // Most of the cases are ones the usual way takes.
  EXPECT_GT(usual, 500);
}

}  // namespace
}  // namespace tavi::logindex
