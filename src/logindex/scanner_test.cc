#include "logindex/scanner.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testing/scan_fixture.h"

namespace tavi::logindex {
namespace {

std::string BaseNote(int note, std::string_view board, std::string_view date = "95/06/10 12:00:00") {
  return CrLf({"Note " + std::to_string(note) + "(" + std::string(board) + ")", "[ BASENOTE ]",
               "From : abc01", "Date : " + std::string(date), "text"});
}

class ScannerTest : public ScanFixture {};

TEST_F(ScannerTest, BoardPromptRegistersItsBoardOnlyBeforeASectionEnd) {
  struct Case {
    const char* next;
    bool registered;
  };
  const Case cases[] = {
      {"-- SCAN COMPLETED --", true}, {" \b-- SCAN COMPLETED --", true}, {"<BAR>", true},
      {"Note 1(BAR)", true},          {"", true},                         {"Type [?] for help.", true},
      {"MAIN>", true},                {"ordinary text", false},           {"Note 1(BAR) x", true},
  };
  for (const Case& c : cases) {
    env.Remove(IndexPath());
    AddLog("pc.log",
           CrLf({"<FOO>", c.next, "[ BASENOTE ]", "From : x", "Date : 95/06/10 12:00:00"}));
    ASSERT_EQ(Scan(), "");
    bool has_foo = !index().boards().empty() && index().boards()[0] == "FOO";
    EXPECT_EQ(has_foo, c.registered) << c.next;
  }
}

TEST_F(ScannerTest, BoardPromptShapes) {
  struct Case {
    UpSystem up;
    const char* prompt;
    std::vector<std::string> boards;
  };
  const Case cases[] = {
      {UpSystem::KTXmmm, " \b<FOO.1&2>", {"FOO.1&2"}},
      {UpSystem::KTXmmm, "<FOO BAR>", {}},
      {UpSystem::KTXmmm, "<FOO>x", {}},
      {UpSystem::KTXmmm, "x<FOO>", {}},
      {UpSystem::KTXmmm, "<>", {""}},
      {UpSystem::KTXasc, "GENERAL....There are no new messages.", {"GENERAL"}},
      {UpSystem::KTXasc, "<FOO>", {}},
  };
  for (const Case& c : cases) {
    env.Remove(IndexPath());
    settings().dialect = &DialectOf(c.up);
    AddLog("pc.log", CrLf({c.prompt, ""}));
    ASSERT_EQ(Scan(), "");
    EXPECT_EQ(index().boards(), c.boards) << c.prompt;
  }
}

TEST_F(ScannerTest, AnEmptyPromptSettingMakesEveryLineASectionLine) {
  settings().prompt = "";
  AddLog("pc.log", CrLf({"<FOO>", "ordinary text"}));
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(index().boards(), std::vector<std::string>{"FOO"});
}

TEST_F(ScannerTest, AnUnchangedLogIsNotOpenedAndAChangedOneIsReadAgain) {
  AddLog("pc0610.log", BaseNote(1, "FOO"), Day(1995, 6, 10));
  AddLog("pc0611.log", BaseNote(2, "FOO") + BaseNote(3, "FOO"), Day(1995, 6, 11));
  ASSERT_EQ(Scan(), "");
  ASSERT_EQ(index().article_count(), 3u);
  std::string saved = *env.FileContent(IndexPath());
  EXPECT_EQ(index().log_files()[1].lines, 10u);

  // Nothing changed: no log is opened and the index is not rewritten.
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(env.OpenCount("/log/pc0610.log"), 1);
  EXPECT_EQ(env.OpenCount("/log/pc0611.log"), 1);
  EXPECT_EQ(index().article_count(), 3u);
  EXPECT_TRUE(display.With("message:").empty());

  // One log gets a new stamp: only it is read, from the start, its line
  // counter starting again.
  AddLog("pc0611.log", BaseNote(2, "FOO") + BaseNote(4, "FOO"), Day(1995, 6, 12));
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(env.OpenCount("/log/pc0610.log"), 1);
  EXPECT_EQ(env.OpenCount("/log/pc0611.log"), 2);
  ASSERT_EQ(index().article_count(), 3u);
  EXPECT_EQ(index().article(2).note(), 4);
  EXPECT_EQ(index().log_files()[1].lines, 10u);
  EXPECT_EQ(display.With("message:"),
            (std::vector<std::string>{"message:pc0611.log", "message:目次整理中"}));

  // A deleted log loses its records in the first pass.
  env.Remove("/log/pc0610.log");
  ASSERT_EQ(Scan(), "");
  ASSERT_EQ(index().article_count(), 2u);
  EXPECT_EQ(index().log_files().size(), 1u);
  EXPECT_EQ(index().article(0).log_file(), 0);
}

TEST_F(ScannerTest, IncrementalReadsOnlyWhatALogGained) {
  settings().incremental = true;
  AddLog("pc.log", BaseNote(1, "FOO"), Day(1995, 6, 10));
  ASSERT_EQ(Scan(), "");
  AppendLog("pc.log", BaseNote(2, "FOO"), Day(1995, 6, 11));
  ASSERT_EQ(Scan(), "");
  ASSERT_EQ(index().article_count(), 2u);
  EXPECT_EQ(index().article(1).offset(), BaseNote(1, "FOO").size());
  EXPECT_EQ(index().log_files()[0].lines, 10u);

  // Errors in the new part count lines from the start of the file.
  AppendLog("pc.log", CrLf({"Note 3(FOO)", "[ BASE ]"}), Day(1995, 6, 12));
  EXPECT_EQ(Scan(), "pc.log(12) : 不正な記述が有りました\n");

  // A log that shrank but kept its stamp stays; nothing is read and its
  // recorded size becomes the new size.
  AddLog("pc.log", BaseNote(1, "FOO") + BaseNote(2, "FOO"), Day(1995, 6, 11));
  ASSERT_EQ(Scan(), "");
  AddLog("pc.log", BaseNote(1, "FOO"), Day(1995, 6, 11));
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(index().article_count(), 2u);
  EXPECT_EQ(index().log_files()[0].size, BaseNote(1, "FOO").size());
}

// The progress of a scan counts the logs that have text to read, and only
// those: a log already read, one left out as too old and another net's are
// not among them.
TEST_F(ScannerTest, ProgressCountsTheLogsWithTextToRead) {
  settings().incremental = true;
  AddLog("pc0520.log", BaseNote(1, "FOO"), Day(1995, 5, 20));  // older than shomikigen days
  AddLog("pc0610.log", BaseNote(2, "FOO"), Day(1995, 6, 10));
  AddLog("pc0611.log", BaseNote(3, "FOO"), Day(1995, 6, 11));
  AddLog("xy0611.log", BaseNote(9, "FOO"), Day(1995, 6, 11));
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(display.With("logs:"),
            (std::vector<std::string>{"logs:0/2:pc0610.log", "logs:1/2:pc0611.log", "logs:2/2:"}));
  ASSERT_EQ(Scan(), "");
  EXPECT_TRUE(display.With("logs:").empty());
  AppendLog("pc0611.log", BaseNote(4, "FOO"), Day(1995, 6, 12));
  AddLog("pc0612.log", BaseNote(5, "FOO"), Day(1995, 6, 12));
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(display.With("logs:"),
            (std::vector<std::string>{"logs:0/2:pc0611.log", "logs:1/2:pc0612.log", "logs:2/2:"}));
  EXPECT_EQ(index().article_count(), 4u);
}

TEST_F(ScannerTest, WithoutIncrementalAGrownLogIsReadAgainFromTheStart) {
  AddLog("pc.log", BaseNote(1, "FOO"), Day(1995, 6, 10));
  ASSERT_EQ(Scan(), "");
  AppendLog("pc.log", BaseNote(2, "FOO"), Day(1995, 6, 11));
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(index().article_count(), 2u);
  EXPECT_EQ(index().log_files()[0].lines, 10u);
}

TEST_F(ScannerTest, BestBeforeRuleLeavesOldNumberedLogsOut) {
  AddLog("pc0601.log", BaseNote(1, "FOO"), Day(1995, 6, 1));
  AddLog("pc0610.log", BaseNote(2, "FOO"), Day(1995, 6, 10));
  AddLog("pcold.log", BaseNote(3, "FOO"), Day(1990, 1, 1));  // not numbered: kept
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(index().article_count(), 3u);
  // A newer numbered log pushes pc0601 past ten days: it leaves the index.
  AddLog("pc0612.log", BaseNote(4, "FOO"), Day(1995, 6, 12));
  ASSERT_EQ(Scan(), "");
  ASSERT_EQ(index().log_files().size(), 3u);
  for (const auto& e : index().log_files()) EXPECT_NE(e.name, "pc0601.log");
  EXPECT_EQ(index().article_count(), 3u);
}

TEST_F(ScannerTest, LogNamesKeepTheirCaseAndMatchTheNetidInAnyCase) {
  settings().netid = "PC";
  AddLog("Pc0610.LOG", BaseNote(1, "FOO"));
  AddLog("pcchat.log", BaseNote(2, "FOO"));
  AddLog("xx.log", BaseNote(3, "FOO"));
  ASSERT_EQ(Scan(), "");
  ASSERT_EQ(index().log_files().size(), 1u);
  EXPECT_EQ(index().log_files()[0].name, "Pc0610.LOG");
  EXPECT_TRUE(env.FileContent("/idx/PCtavi.idx"));
}

TEST_F(ScannerTest, SingleFileModeIndexesOneFileAllNewAndSavesNothing) {
  AddLog("pc0610.log", BaseNote(1, "FOO"), Day(1995, 6, 10));
  AddLog("pc0611.log", BaseNote(2, "FOO"), Day(1995, 6, 11));
  ASSERT_EQ(Scan(), "");
  std::string saved = *env.FileContent(IndexPath());
  settings().single_file_mode = true;
  settings().logname = "pc0610.log";
  ASSERT_EQ(Scan(), "");
  ASSERT_EQ(index().log_files().size(), 1u);
  EXPECT_EQ(index().log_files()[0].name, "pc0610.log");
  ASSERT_EQ(index().article_count(), 1u);
  EXPECT_EQ(index().NewArticleCount(), 1u);
  EXPECT_EQ(settings().lastlogin, 0u);
  EXPECT_EQ(*env.FileContent(IndexPath()), saved);
}

TEST_F(ScannerTest, EscapeAsksAndNoGoesOnWhereTheScanWas) {
  AddLog("pc.log", BaseNote(1, "FOO") + BaseNote(2, "FOO"));
  // Keys at lines 1..: a plain key on line 2 is swallowed, ESC on line 3.
  keys = {false, false, true};
  answers = {false};
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(index().article_count(), 2u);
  std::vector<std::string> expected = {
      "frame:", "message:pc.log", "message:目次作成を中止して終了しますか？",
      "answer:no", "frame:", "message:pc.log"};
  std::vector<std::string> got;
  for (const auto& e : display.events) {
    if (e.rfind("mark:", 0) != 0 && e.rfind("status:", 0) != 0 && e.rfind("logs:", 0) != 0) {
      got.push_back(e);
    }
    if (got.size() == expected.size()) break;
  }
  EXPECT_EQ(got, expected);
  EXPECT_EQ(display.polls, 4);  // one poll per line the loop reads itself

  env.Remove(IndexPath());
  keys = {true};
  answers = {true};
  EXPECT_EQ(Scan(), "中止しました");
}

TEST_F(ScannerTest, AnAbortedScanLeavesTheSavedIndexAlone) {
  AddLog("pc.log", BaseNote(1, "FOO"), Day(1995, 6, 10));
  ASSERT_EQ(Scan(), "");
  std::string saved = *env.FileContent(IndexPath());
  AddLog("pc.log", BaseNote(1, "FOO") + BaseNote(2, "FOO"), Day(1995, 6, 11));
  keys = {false, false, true};
  answers = {true};
  EXPECT_EQ(Scan(), "中止しました");
  EXPECT_EQ(*env.FileContent(IndexPath()), saved);
}

TEST_F(ScannerTest, ProgressMarksSpinOrTellFortunes) {
  std::string log;
  for (int n = 1; n <= 10; ++n) log += BaseNote(n, "FOO");
  AddLog("pc.log", log);
  ASSERT_EQ(Scan(), "");
  auto marks = display.With("mark:");
  ASSERT_EQ(marks.size(), 10u);
  EXPECT_EQ(marks[0], "mark:13,38,FFE1: ↑ ");
  EXPECT_EQ(marks[1], "mark:13,38,FFE1: → ");
  EXPECT_EQ(marks[4], "mark:13,38,FFE1: ↑ ");
  EXPECT_EQ(display.idle_calls, 10);

  // The counter is never reset: the next scan (the next net opened) goes
  // on from mark 10.
  env.Remove(IndexPath());
  settings().omikuji = true;
  settings().int28 = false;
  ASSERT_EQ(Scan(), "");
  marks = display.With("mark:");
  ASSERT_EQ(marks.size(), 10u);
  EXPECT_EQ(marks[0], "mark:13,38,FFE1:末吉");  // mark 10
  EXPECT_EQ(marks[2], "mark:13,38,FFE1:大吉");  // mark 12
  EXPECT_EQ(marks[6], "mark:13,38,FFE1:大凶");  // mark 16
  EXPECT_EQ(marks[8], "mark:13,38,FFE1:中吉");  // mark 18
  EXPECT_EQ(display.idle_calls, 0);

  index().progress_marks = 65535;
  env.Remove(IndexPath());
  settings().omikuji = false;
  ASSERT_EQ(Scan(), "");
  marks = display.With("mark:");
  EXPECT_EQ(marks[0], "mark:13,38,FFE1: ← ");  // 65535 mod 4
  EXPECT_EQ(marks[1], "mark:13,38,FFE1: ↑ ");  // wrapped to 0
}

TEST_F(ScannerTest, StatusAttributeFollowsTheFillLevel) {
  settings().logmax = 10;
  struct Case {
    int articles;
    uint16_t attribute;
  };
  const Case cases[] = {{7, settings().signalsafe},
                        {8, settings().signalnotice},
                        {9, settings().signalalert},
                        {10, settings().signalalert}};
  for (const Case& c : cases) {
    std::string log;
    for (int n = 1; n <= c.articles; ++n) log += BaseNote(n, "FOO");
    AddLog("pc.log", log);
    env.Remove(IndexPath());
    ASSERT_EQ(Scan(), "");
    EXPECT_EQ(index().status_attribute, c.attribute) << c.articles;
    char text[20];
    std::snprintf(text, sizeof text, "status:%04X", c.attribute);
    EXPECT_EQ(display.With("status:"), std::vector<std::string>{text});
  }
}

TEST_F(ScannerTest, BoardsAreNumberedInOrderOfFirstAppearance) {
  AddLog("pc0610.log", BaseNote(1, "ZOO") + BaseNote(1, "MID"), Day(1995, 6, 10));
  ASSERT_EQ(Scan(), "");
  AddLog("pc0611.log", BaseNote(2, "AAA") + BaseNote(2, "ZOO"), Day(1995, 6, 11));
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(index().boards(), (std::vector<std::string>{"ZOO", "MID", "AAA"}));
  // Articles grouped by board number, notes ascending within a board.
  const uint8_t boards[] = {0, 0, 1, 2};
  const uint16_t notes[] = {1, 2, 1, 2};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(index().article(i).board(), boards[i]);
    EXPECT_EQ(index().article(i).note(), notes[i]);
  }
}

// What a real directory can do to a scan: each case spoils a net that was
// scanned once, and the next scan must stop with the path it could not read
// and leave the saved index as it was, or go on when the spoiled entry is no
// log of the net.
struct UnreadableCase {
  const char* name;
  std::function<void(platform::MemoryEnv&, Settings&)> spoil;
  const char* message;  // "" when the scan goes on
};
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class ScannerUnreadableTest : public ScanFixture,
                              public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(ScannerUnreadableTest, StopsWithThePathAndKeepsTheIndex) {
  settings().incremental = true;
  AddLog("pc0610.log", BaseNote(1, "FOO"), Day(1995, 6, 10));
  AddLog("pc0611.log", BaseNote(2, "FOO"), Day(1995, 6, 11));
  ASSERT_EQ(Scan(), "");
  std::string saved = *env.FileContent(IndexPath());
  GetParam().spoil(env, settings());
  EXPECT_EQ(Scan(), GetParam().message);
  EXPECT_EQ(*env.FileContent(IndexPath()), saved);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScannerUnreadableTest,
    ::testing::Values(
        UnreadableCase{"directory",
                       [](platform::MemoryEnv& env, Settings&) { env.FailListing("/log"); },
                       "/log/ がオープンできません"},
        UnreadableCase{"directory_gone",
                       [](platform::MemoryEnv&, Settings& s) { s.logdir = "/nowhere/"; },
                       "/nowhere/ がオープンできません"},
        UnreadableCase{"grown_log",
                       [](platform::MemoryEnv& env, Settings&) {
                         env.AddFile("/log/pc0611.log", BaseNote(2, "FOO") + BaseNote(3, "FOO"),
                                     Day(1995, 6, 12));
                         env.FailOpen("/log/pc0611.log");
                       },
                       "/log/pc0611.log がオープンできません"},
        UnreadableCase{"new_log",
                       [](platform::MemoryEnv& env, Settings&) {
                         env.AddFile("/log/pc0612.log", BaseNote(4, "FOO"), Day(1995, 6, 12));
                         env.FailOpen("/log/pc0612.log");
                       },
                       "/log/pc0612.log がオープンできません"},
        UnreadableCase{"indexed_log_that_cannot_be_examined",
                       [](platform::MemoryEnv& env, Settings&) {
                         env.Remove("/log/pc0610.log");
                         env.AddUnreadableEntry("/log/pc0610.log");
                       },
                       "/log/pc0610.log がオープンできません"},
        UnreadableCase{"new_log_that_cannot_be_examined",
                       [](platform::MemoryEnv& env, Settings&) {
                         env.AddUnreadableEntry("/log/pcnews.log");
                       },
                       "/log/pcnews.log がオープンできません"},
        // Not logs of the net: the scan has no business with them. Nothing
        // changed, so the index is not written either.
        UnreadableCase{"entries_that_are_no_logs_of_the_net",
                       [](platform::MemoryEnv& env, Settings&) {
                         env.AddUnreadableEntry("/log/pcchat.log");
                         env.AddUnreadableEntry("/log/other.log");
                       },
                       ""}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

// A log the macro system is still writing grows between the listing and the
// reading. What lies past the listed size is read by the next scan, once:
// mails, which no duplicate removal would hide, are counted exactly.
TEST_F(ScannerTest, ALogThatGrowsWhileItIsReadIsReadOnceAcrossScans) {
  auto mail = [](int n) {
    return CrLf({"Number : " + std::to_string(n), "Sender : abc01",
                 "Stamp  : 95/06/1" + std::to_string(n) + " 12:00:00", "text"});
  };
  settings().incremental = true;
  AddLog("pc.log", mail(1), Day(1995, 6, 11));
  ASSERT_EQ(Scan(), "");
  AppendLog("pc.log", mail(2), Day(1995, 6, 12));
  size_t listed = env.FileContent("/log/pc.log")->size();
  bool grown = false;
  env.OnOpen([&](std::string_view path) {
    if (path != "/log/pc.log" || grown) return;
    grown = true;
    AppendLog("pc.log", mail(3), Day(1995, 6, 13));
  });
  ASSERT_EQ(Scan(), "");
  ASSERT_TRUE(grown);
  EXPECT_EQ(index().mail_count(), 2u);
  EXPECT_EQ(index().log_files()[0].size, listed);
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(index().mail_count(), 3u);
  EXPECT_EQ(index().mail(2).offset(), listed);
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(index().mail_count(), 3u);
}

// What a scan leaves in the index: each article's place and keys, and the
// size and line count of each log.
std::string IndexDump(const LogIndex& index) {
  std::string out;
  for (size_t i = 0; i < index.article_count(); ++i) {
    const ArticleRecord& a = index.article(i);
    out += std::to_string(a.board()) + "/" + std::to_string(a.note()) + "/" +
           std::to_string(a.response()) + "@" + std::to_string(a.offset()) + " ";
  }
  for (const LogFileEntry& e : index.log_files()) {
    out += "| " + e.name + " " + std::to_string(e.size) + " " + std::to_string(e.lines);
  }
  return out;
}

// A 1Ah byte ends a log's text only as its last byte; inside a log it is a
// byte like any other. A scan from nothing and one that reads the log as it
// grew give the same index, whether the end mark a session left is followed
// by a line end or by a header straight after it (which it then joins, in
// both).
TEST_F(ScannerTest, AnEndMarkInsideALogIsTextAndEveryScanAgrees) {
  settings().incremental = true;
  const std::string first = BaseNote(1, "FOO");
  struct Case {
    const char* name;
    std::vector<std::string> growth;  // the log as it is written, piece by piece
    size_t articles;
  } cases[] = {
      {"a 1Ah in a body", {CrLf({"Note 1(FOO)", "[ BASENOTE ]", "From : abc01",
                                 "Date : 95/06/10 12:00:00", "te\x1Axt"}) + BaseNote(2, "FOO")}, 2},
      {"the end mark of a session, then a line end", {first + "\x1A", "\r\n" + BaseNote(2, "FOO")}, 2},
      {"the end mark of a session, then a header", {first + "\x1A", BaseNote(2, "FOO")}, 1},
      {"end marks at every session's end",
       {first + "\x1A", "\r\n" + BaseNote(2, "FOO") + "\x1A", "\r\n" + BaseNote(3, "FOO") + "\x1A"}, 3},
      {"a log that was only its end mark", {"\x1A", "\r\n" + first}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.Remove("/log/pc.log");
    env.Remove(IndexPath());
    std::string whole;
    int day = 10;
    for (const std::string& piece : c.growth) {
      whole += piece;
      AddLog("pc.log", whole, Day(1995, 6, day++));
      ASSERT_EQ(Scan(), "");
    }
    const std::string grown = IndexDump(index());
    env.Remove(IndexPath());
    ASSERT_EQ(Scan(), "");
    EXPECT_EQ(IndexDump(index()), grown);
    EXPECT_EQ(index().article_count(), c.articles) << grown;
  }
}

}  // namespace
}  // namespace tavi::logindex
