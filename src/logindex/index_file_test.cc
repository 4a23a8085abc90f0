/*
 * Checks the saved index byte by byte, and the cycle of locking, loading, changing and replacing
 * it on disk. The first group of tests runs whole scans over files held in env and compares the
 * message a scan ends with, the files left behind and how often they were opened. State carries
 * over between the scans of one test: env keeps the files, and settings() keeps dates and limits,
 * which tests reset by hand. The second group leaves out the scan and passes random tables
 * straight through WriteIndex and LoadIndex. An empty string from a scan or a load means success.
 */
#include "logindex/index_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>

#include "testing/scan_fixture.h"

namespace tavi::logindex {
namespace {

// The low byte comes first whatever the host's byte order: 258 is 0x0102 and gives the bytes 02
// 01.
std::string U16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
// Low half first, so 0x1ECA645C becomes 5C 64 CA 1E.
std::string U32(uint32_t v) { return U16(static_cast<uint16_t>(v)) + U16(static_cast<uint16_t>(v >> 16)); }
std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

// 23 bytes long: the format version is the digit at offset 20, and the first date follows at
// offset 23. The version test reads saved files by these offsets.
const std::string kHeader = "T\x82\x60Vi index formula-3\r\n";
const std::string kTrailer = "\r\nend of index\r\n";

class IndexFileTest : public ScanFixture {
 protected:
  std::string LockPath() const { return "/idx/pctavi.lck"; }
  // Lists the whole directory instead of asking for one name, so a stray temporary shows up
  // whatever it is called.
  std::vector<std::string> IndexDirectory() {
    std::vector<std::string> names;
    for (const platform::DirEntry& e : env.ListDirectory("/idx")) names.push_back(e.name);
    return names;
  }
  // The lock file is expected to stay on disk after its lock is released.
  const std::vector<std::string> kIndexAndLock = {"pctavi.idx", "pctavi.lck"};
};

TEST_F(IndexFileTest, TheEmptyIndexIsSixtyOneBytes) {
  env.AddFile("/log/pc.bak", "not a log");
  ASSERT_EQ(Scan(), "");
  EXPECT_FALSE(env.FileContent(IndexPath())) << "nothing changed, nothing written";
  // A log that goes away changes the index, which is then written empty.
  AddLog("pc.log", "text\r\n");
  ASSERT_EQ(Scan(), "");
  env.Remove("/log/pc.log");
  ASSERT_EQ(Scan(), "");
  ASSERT_TRUE(env.FileContent(IndexPath()));
  // 23 bytes of header, 12 of dates, 2 for the log file and board counts, 6 for three 16-bit
  // record counts, 2 single bytes and 16 of trailer make 61.
  std::string expected = kHeader + U32(0) + U32(0) + U32(0) + Bytes({0, 0}) + U16(0) + U16(0) +
                         U16(0) + Bytes({0, 0}) + kTrailer;
  ASSERT_EQ(expected.size(), 61u);
  EXPECT_EQ(*env.FileContent(IndexPath()), expected);
}

TEST_F(IndexFileTest, EveryFieldStandsWhereTheFormatPutsIt) {
  // One article, one mail and one topic. The numbers 258 and 513 (0x0102 and 0x0201) have two
  // different nonzero bytes, so swapped bytes or a field cut to 8 bits would show.
  std::string log = CrLf({
      "<FOO>",
      "Note 258(FOO)",
      "[ RESPONSE: 3 ] ** Closed **",
      "From : x",
      "Subject: s",
      "by abc02 re:  2 Date : 95/06/10 12:34:56",
      "Number : 300",
      "Sender : y",
      "Stamp  : 95/06/11 00:00:00",
      "Number : 513",
      "Subject: news",
      "",
      "Stamp  : 95/06/12 00:00:02",
  });
  uint32_t stamp = Day(1995, 6, 12, 9);
  AddLog("pc0612.log", log, stamp);
  ASSERT_EQ(Scan(), "");
  // The article's 95/06/10 12:34:56 in DOS packing: year 15 from 1980, month 6 and day 10 give
  // 0x1ECA; hour 12, minute 34 and 56 / 2 = 28 give 0x645C. Seconds count in twos, hence the
  // topic's 00:00:02 as Day(1995, 6, 12) | 1.
  uint32_t date = 0x1ECA645C;
  // Records take 16 bytes each. An article has its board in byte 0 and its log file in byte 1; a
  // mail or topic has its log file in byte 0. These are positions in the tables counted from 0, so
  // the zeros here mean FOO and pc0612.log.
  std::string expected =
      kHeader + U32(0) + U32(date) + U32(0) +                              // dates
      Bytes({1}) + U32(stamp) + U32(static_cast<uint32_t>(log.size())) +  // log file table
      U32(13) + Bytes({10}) + "pc0612.log" +                              //
      Bytes({1, 3}) + "FOO" +                                             // board table
      U16(1) + Bytes({0, 0}) + U16(258) + U16(3) + U32(date) +            // article
      U32(static_cast<uint32_t>(log.find("Note"))) + U16(0x2002) +        //
      U16(1) + Bytes({0, 0, 0, 0}) + U32(Day(1995, 6, 11)) +              // mail
      U32(static_cast<uint32_t>(log.find("Number : 300"))) + U32(0) +     //
      U16(1) + Bytes({0, 0}) + U16(513) + U32(Day(1995, 6, 12) | 1) +     // topic
      U32(static_cast<uint32_t>(log.find("Number : 513"))) + U32(0) +     //
      Bytes({1, 0}) + kTrailer;
  EXPECT_EQ(*env.FileContent(IndexPath()), expected);
}

TEST_F(IndexFileTest, TheNextRunLoadsWhatThisOneSaved) {
  AddLog("pc0610.log", CrLf({"Note 1(FOO)", "[ BASENOTE ]", "x", "Date : 95/06/10 12:00:00",
                             "Number : 1", "Sender : y", "Stamp  : 95/06/10 12:00:00"}),
         Day(1995, 6, 10));
  ASSERT_EQ(Scan(), "");
  std::string saved = *env.FileContent(IndexPath());
  // Cleared so that the newestseq checked below can only come from the saved index.
  settings().newestseq = settings().lastlogin = 0;
  ASSERT_EQ(Scan(), "");
  // One open over two runs: the second took its tables from the index and left the log alone.
  EXPECT_EQ(env.OpenCount("/log/pc0610.log"), 1);
  // Written under a temporary name, loaded once by the second run.
  EXPECT_EQ(env.OpenCount(IndexPath()), 1);
  EXPECT_EQ(index().article_count(), 1u);
  EXPECT_EQ(index().mail_count(), 1u);
  EXPECT_EQ(index().boards(), std::vector<std::string>{"FOO"});
  EXPECT_EQ(settings().newestseq, Day(1995, 6, 10, 12));
  EXPECT_EQ(index().log_files()[0].lines, 7u);
  EXPECT_EQ(*env.FileContent(IndexPath()), saved);
  // The display holds the events of the latest scan only. A scan draws two frames here, and the
  // second has no text because the index version was current.
  EXPECT_EQ(display.With("frame:"), (std::vector<std::string>{"frame:", "frame:"}));
}

// Only the three dates are taken from a file of the older version. What follows them here is no
// table at all, so the article has to come from reading the log again.
TEST_F(IndexFileTest, AnOlderVersionIsRebuiltAndKeepsItsDates) {
  AddLog("pc.log", CrLf({"Note 1(FOO)", "[ BASENOTE ]", "x", "Date : 95/06/10 12:00:00"}));
  std::string old = "T\x82\x60Vi index formula-2\r\n" + U32(Day(1995, 6, 1)) +
                    U32(Day(1995, 6, 2)) + U32(Day(1995, 5, 1)) + "whatever followed";
  env.AddFile(IndexPath(), old);
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(display.With("frame:")[1], "frame:目次ファイルバージョンアップ");
  EXPECT_EQ(index().article_count(), 1u);
  std::string now = *env.FileContent(IndexPath());
  // In the dates after it, the old newestseq of June 2 moves to the first slot, the article's date
  // takes the second, and June 1 moves from the first to the third. The old third date, May 1,
  // drops out.
  EXPECT_EQ(now[20], '3');
  // The article is newer than the old newestseq: the dates move on from it.
  EXPECT_EQ(now.substr(23, 12), U32(Day(1995, 6, 2)) + U32(Day(1995, 6, 10, 12)) + U32(Day(1995, 6, 1)));
}

TEST_F(IndexFileTest, DamagedOrForeignFilesAreFatalAndNotRewritten) {
  AddLog("pc.log", CrLf({"Note 1(FOO)", "[ BASENOTE ]", "x", "Date : 95/06/10 12:00:00",
                         "Number : 1", "Sender : y", "Stamp  : 95/06/10 12:00:00", "Number : 2",
                         "Subject: t", "", "Stamp  : 95/06/10 12:00:00"}));
  ASSERT_EQ(Scan(), "");
  const std::string good = *env.FileContent(IndexPath());
  // Overwrites in place and keeps the length, so the scan meets a wrong value and not a short
  // file.
  auto with = [&](size_t at, std::string_view bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  // FOO is the only board, so its name ends the board table. The first record starts at articles +
  // 2 with its board byte, followed by its log file byte; with one board and one log, only 0 is in
  // range for either.
  size_t articles = good.find("FOO") + 3;  // the article count
  struct Case {
    std::string file;
    std::string message;
  };
  // Three kinds of refusal. A file cut short reports a failed read, even if one byte is gone or
  // the cut is inside the header. A full-length file with a bad trailer or reference is reported
  // as damaged. A wrong first byte means a different kind of file.
  const Case cases[] = {
      {with(good.size() - 5, "INDEX"), "目次ファイルが破壊されています"},
      {good.substr(0, good.size() - 1), "読み込みに失敗しました"},
      {with(articles + 2 + 1, "\x05"), "目次ファイルが破壊されています"},  // log file 5
      {with(articles + 2, "\x07"), "目次ファイルが破壊されています"},      // board 7
      {with(0, "X"), "目次ファイルが違います"},
      {good.substr(0, 10), "読み込みに失敗しました"},
      {good.substr(0, articles + 10), "読み込みに失敗しました"},
  };
  // Make the log look changed, so a successful load would rewrite the index.
  AddLog("pc.log", *env.FileContent("/log/pc.log"), Day(1996, 1, 1));
  for (const Case& c : cases) {
    env.AddFile(IndexPath(), c.file);
    EXPECT_EQ(Scan(), c.message);
    EXPECT_EQ(*env.FileContent(IndexPath()), c.file);
  }
  env.AddFile(IndexPath(), good);
  // logmax bounds the articles, not the log files. The index holds one record of each kind, so a
  // limit of 0 is too small; each limit is raised again before the next is lowered, so that each
  // message comes from its own table.
  settings().logmax = 0;
  EXPECT_EQ(Scan(), "logmax を大きくして下さい");
  settings().logmax = 10;
  settings().mailmax = 0;
  EXPECT_EQ(Scan(), "mailmax を大きくして下さい");
  settings().mailmax = 10;
  settings().topicmax = 0;
  EXPECT_EQ(Scan(), "topicmax を大きくして下さい");
}

TEST_F(IndexFileTest, AWriteThatFailsAnywhereLeavesTheOldIndexWhole) {
  AddLog("pc0610.log", CrLf({"Note 1(FOO)", "[ BASENOTE ]", "x", "Date : 95/06/10 12:00:00"}),
         Day(1995, 6, 10));
  ASSERT_EQ(Scan(), "");
  const std::string old = *env.FileContent(IndexPath());
  AddLog("pc0611.log", CrLf({"Note 2(BAR)", "[ BASENOTE ]", "x", "Date : 95/06/11 12:00:00"}),
         Day(1995, 6, 11));
  // Every byte at which the disk could fill up (or the process die).
  uint64_t budget = 0;
  // Tries 0, 1, 2 and so on bytes until a scan succeeds. The break skips the increment, so budget
  // ends as the smallest amount that was enough.
  for (;; ++budget) {
    env.FailWritesAfter(budget);
    std::string message = Scan();
    env.FailWritesAfter(std::nullopt);
    if (message.empty()) break;
    EXPECT_EQ(message, IndexPath() + " の書き込みに失敗しました") << budget;
    EXPECT_EQ(*env.FileContent(IndexPath()), old) << budget;
    EXPECT_EQ(IndexDirectory(), kIndexAndLock) << budget << ": no temporary is left";
    // A failed scan must give up the lock too, or the next scan of this net would wait for it.
    EXPECT_FALSE(env.IsLocked(LockPath())) << budget;
  }
  // The first budget that lets the write through is the whole new index.
  EXPECT_EQ(budget, env.FileContent(IndexPath())->size());
  EXPECT_GT(budget, old.size());
  // A temporary file left by a killed run goes with the next write.
  env.AddFile(IndexPath() + "~000009", old.substr(0, 30));
  AddLog("pc0611.log", CrLf({"Note 3(BAR)", "[ BASENOTE ]", "x", "Date : 95/06/11 12:00:00"}),
         Day(1995, 6, 12));
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(IndexDirectory(), kIndexAndLock);
  // With nothing changed, this scan counts what it loaded from the saved index: Note 1 and Note 3.
  // Note 2 went when its log was replaced.
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(index().article_count(), 2u);
}

// What the sync before the rename is for: after a power loss the index is
// the one written, not an empty file under its name.
TEST_F(IndexFileTest, TheWrittenIndexOutlivesAPowerLoss) {
  AddLog("pc0610.log", CrLf({"Note 1(FOO)", "[ BASENOTE ]", "x", "Date : 95/06/10 12:00:00"}),
         Day(1995, 6, 10));
  ASSERT_EQ(Scan(), "");
  const std::string written = *env.FileContent(IndexPath());
  env.LoseUnsyncedWrites();
  EXPECT_EQ(*env.FileContent(IndexPath()), written);
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(index().article_count(), 1u);
  // The loss is real for what was not synced.
  env.Open("/idx/other", platform::OpenMode::kWrite)->Write("abc", 3);
  env.LoseUnsyncedWrites();
  EXPECT_EQ(*env.FileContent("/idx/other"), "");
}

// The order behind that: the index is synced under its temporary name, and
// only then renamed over the old one. Without the sync nothing is renamed:
// the old index stays.
TEST_F(IndexFileTest, TheIndexIsSyncedBeforeItIsRenamedIntoPlace) {
  AddLog("pc0610.log", CrLf({"Note 1(FOO)", "[ BASENOTE ]", "x", "Date : 95/06/10 12:00:00"}),
         Day(1995, 6, 10));
  ASSERT_EQ(Scan(), "");
  // Temporary names are numbered from 000001, so the name used by the first write is known in
  // advance.
  const std::string temporary = IndexPath() + "~000001";
  EXPECT_EQ(env.durability_events(),
            (std::vector<std::string>{"sync " + temporary, "rename " + temporary + " " + IndexPath()}));

  const std::string saved = *env.FileContent(IndexPath());
  AddLog("pc0611.log", CrLf({"Note 2(FOO)", "[ BASENOTE ]", "x", "Date : 95/06/11 12:00:00"}),
         Day(1995, 6, 11));
  env.FailSyncs(true);
  EXPECT_EQ(Scan(), IndexPath() + " の書き込みに失敗しました");
  // Still the two events of the first scan: the list runs on across scans, and a failed sync adds
  // nothing to it.
  EXPECT_EQ(env.durability_events().size(), 2u) << "no rename without the sync";
  EXPECT_EQ(*env.FileContent(IndexPath()), saved);
  EXPECT_EQ(IndexDirectory(), kIndexAndLock) << "the temporary is removed";
}

TEST_F(IndexFileTest, TheTemporaryIsANewFileAndLeftoversOfOurOwnAloneAreRemoved) {
  AddLog("pc0610.log", CrLf({"Note 1(FOO)", "[ BASENOTE ]", "x", "Date : 95/06/10 12:00:00"}),
         Day(1995, 6, 10));
  struct Case {
    std::string name;
    bool removed;
  };
  // A leftover is known by pctavi.idx, a tilde and exactly six letters or digits. Each false case
  // breaks one part of that: no suffix, five characters, seven, a hyphen among them, another
  // separator, another base name.
  const Case cases[] = {
      {"pctavi.idx~000123", true},   {"pctavi.idx~Ab3dE9", true},
      {"pctavi.idx~", false},        {"pctavi.idx~Ab3dE", false},
      {"pctavi.idx~Ab3dE90", false}, {"pctavi.idx~Ab-dE9", false},
      {"pctavi.idx-Ab3dE9", false},  {"qqtavi.idx~Ab3dE9", false},
  };
  for (const Case& c : cases) env.AddFile("/idx/" + c.name, "left over");
  // A directory of our own pattern at the name the next temporary would
  // take: it is neither removed nor written, the next name is taken.
  env.AddDirectory("/idx/pctavi.idx~000001");
  ASSERT_EQ(Scan(), "");
  for (const Case& c : cases) {
    EXPECT_EQ(!env.FileContent("/idx/" + c.name), c.removed) << c.name;
  }
  EXPECT_TRUE(env.Stat("/idx/pctavi.idx~000001")->is_directory);
  EXPECT_EQ(env.OpenCount("/idx/pctavi.idx~000002"), 1);
  EXPECT_EQ(index().article_count(), 1u);
  ASSERT_TRUE(env.FileContent(IndexPath()));

  // No new name to be had: the message names the last one tried.
  AddLog("pc0610.log", *env.FileContent("/log/pc0610.log"), Day(1995, 6, 11));
  // Names 1 and 2 are used up, so the next write starts at 3. Blocking 3 to 102 takes 100 names in
  // a row, and the message naming 000102 shows that the writer gives up after 100 tries.
  for (int n = 3; n <= 102; ++n) {
    char suffix[12];  // room for any int: GCC at -O1 does not see the loop bound
    std::snprintf(suffix, sizeof suffix, "%06d", n);
    env.AddDirectory(std::string("/idx/pctavi.idx~") + suffix);
  }
  const std::string saved = *env.FileContent(IndexPath());
  EXPECT_EQ(Scan(), "/idx/pctavi.idx~000102 がオープンできません");
  EXPECT_EQ(*env.FileContent(IndexPath()), saved);
}

// Two scans of one net: the second waits for the first to save and starts
// from what it saved.
TEST_F(IndexFileTest, AScanWaitsForAnotherScanOfTheNetAndStartsFromItsIndex) {
  AddLog("pc0610.log", CrLf({"Note 1(FOO)", "[ BASENOTE ]", "x", "Date : 95/06/10 12:00:00"}),
         Day(1995, 6, 10));
  ASSERT_EQ(Scan(), "");
  const std::string theirs = *env.FileContent(IndexPath());
  // With no index on disk, a scan that went ahead at once would have to open the log; log_opens is
  // the count that would then rise.
  env.Remove(IndexPath());
  const int log_opens = env.OpenCount("/log/pc0610.log");
  std::vector<std::string> before_release;
  // The callback runs while the scan is waiting. It copies the events first, so they show what was
  // displayed up to then: one frame and the waiting notice.
  env.HoldLock(LockPath(), [&] {
    before_release = display.events;
    env.AddFile(IndexPath(), theirs);  // the other scan saves
  });
  ASSERT_EQ(Scan(), "");
  const std::vector<std::string> waited = {"frame:", "waiting:" + std::string(kWaitingForLock)};
  EXPECT_EQ(before_release, waited);
  // Had it loaded before the other scan saved, it would have read the log.
  EXPECT_EQ(env.OpenCount("/log/pc0610.log"), log_opens);
  EXPECT_EQ(index().article_count(), 1u);
  EXPECT_EQ(*env.FileContent(IndexPath()), theirs);
  EXPECT_FALSE(env.IsLocked(LockPath()));

  // Free at once: no word of waiting.
  AddLog("pc0610.log", *env.FileContent("/log/pc0610.log"), Day(1995, 6, 11));
  ASSERT_EQ(Scan(), "");
  EXPECT_TRUE(display.With("waiting:").empty());
  EXPECT_FALSE(env.IsLocked(LockPath()));

  // Single-file mode saves nothing and does not wait.
  env.HoldLock(LockPath());
  settings().single_file_mode = true;
  settings().logname = "pc0610.log";
  ASSERT_EQ(Scan(), "");
  EXPECT_TRUE(display.With("waiting:").empty());
  EXPECT_EQ(index().article_count(), 1u);
}

TEST_F(IndexFileTest, ALockFileThatCannotBeOpenedIsFatalBeforeAnythingIsRead) {
  AddLog("pc0610.log", CrLf({"Note 1(FOO)", "[ BASENOTE ]", "x", "Date : 95/06/10 12:00:00"}));
  // A directory under the lock file's name makes opening it fail. The lock comes first in a scan,
  // so no log has been opened and no index written by then.
  env.AddDirectory(LockPath());
  EXPECT_EQ(Scan(), "/idx/pctavi.lck がオープンできません");
  EXPECT_EQ(env.OpenCount("/log/pc0610.log"), 0);
  EXPECT_FALSE(env.FileContent(IndexPath()));
}

// Random tables, large enough that the records outgrow every read buffer:
// what one run saves, the next loads field for field.
class IndexRoundTripTest : public ScanFixture {
 protected:
  // Sets the dates in settings() as well, since they are saved in the same file. Needs a newly
  // allocated index: log_file(k) below relies on log files being numbered from 0.
  void FillRandomly(LogIndex& index, std::mt19937& random) {
    settings().lastlogin = static_cast<uint32_t>(random());
    settings().newestseq = static_cast<uint32_t>(random());
    settings().historyseq = static_cast<uint32_t>(random());
    size_t logs = 1 + random() % 40, boards = 1 + random() % 30;
    for (size_t k = 0; k < logs; ++k) {
      platform::DirEntry found;
      // k keeps the names distinct, and 0 to 59 extra letters vary their length, which shifts
      // everything saved after them.
      found.name = "pc" + std::string(random() % 60, 'x') + std::to_string(k) + ".log";
      found.info.stamp = static_cast<uint32_t>(random());
      found.info.size = static_cast<uint32_t>(random());
      index.RegisterLogFile(found);
      index.log_file(k).lines = static_cast<uint32_t>(random());
    }
    for (size_t b = 0; b < boards; ++b) index.RegisterBoard("B" + std::to_string(b));
    // Fills the whole record with random bytes, then brings the log file byte at refs_at below
    // refs_limit, because LoadIndex refuses a reference past the end of the log table.
    auto fill = [&](Record& r, size_t refs_at, size_t refs_limit) {
      for (size_t j = 0; j < Record::kSize; ++j) r.SetU8(j, static_cast<uint8_t>(random()));
      r.SetU8(refs_at, static_cast<uint8_t>(random() % refs_limit));
    };
    for (size_t i = Count(index.logmax(), random); i > 0; --i) {
      ArticleRecord& a = index.NextArticle();
      fill(a, 1, logs);
      // The board byte needs the same treatment, against the number of boards.
      a.set_board(static_cast<uint8_t>(random() % boards));
      index.AddArticle();
    }
    for (size_t i = Count(index.mailmax(), random); i > 0; --i) {
      fill(index.NextMail(), 0, logs);
      index.AddMail();
    }
    for (size_t i = Count(index.topicmax(), random); i > 0; --i) {
      fill(index.NextTopic(), 0, logs);
      index.AddTopic();
    }
    index.subject_style = static_cast<uint8_t>(random());
    index.header_style = static_cast<uint8_t>(random());
  }

  // From half the capacity up to all of it (the empty tables have their own
  // test).
  static size_t Count(size_t capacity, std::mt19937& random) {
    // A capacity of 700 gives 350 + (0 to 350). The + 1 makes the full capacity reachable and
    // keeps the divisor above zero.
    return capacity / 2 + random() % (capacity - capacity / 2 + 1);
  }

  static bool SameRecords(const Record* a, const Record* b, size_t count) {
    // Compares the tables as one block of bytes. memcmp needs valid pointers even for a length of
    // 0, so an empty table does not reach it.
    return count == 0 || std::memcmp(a, b, count * Record::kSize) == 0;
  }
};

TEST_F(IndexRoundTripTest, RandomTablesLoadAsSaved) {
  // A fixed seed, so a failing round comes back with the same tables.
  std::mt19937 random(3);
  for (int round = 0; round < 30; ++round) {
    LogIndex saved;
    saved.Allocate(2000, 700, 700);
    FillRandomly(saved, random);
    WriteIndex(env, settings(), saved, LockIndex(env, settings(), display));
    // A copy, because LoadIndex puts the dates it reads into settings(), which is cleared next.
    Settings dates = settings();
    settings().lastlogin = settings().newestseq = settings().historyseq = 0;

    LogIndex loaded;
    loaded.Allocate(2000, 700, 700);
    LoadIndex(env, settings(), loaded, display);
    EXPECT_EQ(settings().lastlogin, dates.lastlogin);
    EXPECT_EQ(settings().newestseq, dates.newestseq);
    EXPECT_EQ(settings().historyseq, dates.historyseq);
    ASSERT_EQ(loaded.log_files().size(), saved.log_files().size());
    for (size_t k = 0; k < saved.log_files().size(); ++k) {
      const LogFileEntry &a = loaded.log_files()[k], &b = saved.log_files()[k];
      EXPECT_EQ(a.name, b.name);
      // FillRandomly does not set lowered, so this checks that loading fills it in just as
      // registering the log file did.
      EXPECT_EQ(a.lowered, b.lowered);
      EXPECT_EQ(a.stamp, b.stamp);
      EXPECT_EQ(a.size, b.size);
      EXPECT_EQ(a.lines, b.lines);
    }
    EXPECT_EQ(loaded.boards(), saved.boards());
    ASSERT_EQ(loaded.article_count(), saved.article_count());
    ASSERT_EQ(loaded.mail_count(), saved.mail_count());
    ASSERT_EQ(loaded.topic_count(), saved.topic_count());
    EXPECT_TRUE(SameRecords(loaded.articles(), saved.articles(), saved.article_count()));
    EXPECT_TRUE(SameRecords(loaded.mails(), saved.mails(), saved.mail_count()));
    EXPECT_TRUE(SameRecords(loaded.topics(), saved.topics(), saved.topic_count()));
    EXPECT_EQ(loaded.subject_style, saved.subject_style);
    EXPECT_EQ(loaded.header_style, saved.header_style);
  }
}

TEST_F(IndexRoundTripTest, EveryCutOrStrayReferenceIsCaught) {
  std::mt19937 random(5);
  LogIndex saved;
  saved.Allocate(1200, 300, 300);
  FillRandomly(saved, random);
  WriteIndex(env, settings(), saved, LockIndex(env, settings(), display));
  const std::string good = *env.FileContent(IndexPath());
  ASSERT_GT(good.size(), 16000u);
  // Each call loads into a new LogIndex, so tables half filled by a refused file cannot affect the
  // next. A refusal arrives as a ProgramExit, whose message is returned.
  auto load = [&](const std::string& file) {
    env.AddFile(IndexPath(), file);
    LogIndex loaded;
    loaded.Allocate(1200, 300, 300);
    try {
      LoadIndex(env, settings(), loaded, display);
      return std::string();
    } catch (const ProgramExit& exit) {
      return exit.message;
    }
  };
  EXPECT_EQ(load(good), "");
  // Every length from 0 to 64, then steps that grow with the size: cuts near 6400 bytes are about
  // 100 apart. This tries the small fields at the front closely without loading the file thousands
  // of times.
  for (size_t size = 0; size < good.size(); size += 1 + size / 64) {
    EXPECT_EQ(load(good.substr(0, size)), "読み込みに失敗しました") << size;
  }
  // One reference out of range, in a middle record of each table.
  size_t articles = IndexHead(settings(), saved).size(), mails = articles + 2 + saved.article_count() * Record::kSize;
  size_t topics = mails + 2 + saved.mail_count() * Record::kSize;
  // Halving before multiplying lands on the start of a record: 601 / 2 * 16 is 4800, where record
  // 300 begins, while 601 * 16 / 2 would be 4808, in the middle of it.
  size_t article = articles + 2 + saved.article_count() / 2 * Record::kSize;
  size_t mail = mails + 2 + saved.mail_count() / 2 * Record::kSize;
  size_t topic = topics + 2 + saved.topic_count() / 2 * Record::kSize;
  auto set = [&](size_t at, size_t value) {
    std::string s = good;
    s[at] = static_cast<char>(value);
    return s;
  };
  size_t logs = saved.log_files().size(), boards = saved.boards().size();
  // These are the log file bytes of the three records. With 12 log files, 12 is the first number
  // refused and 11 the last that loads.
  for (size_t at : {article + 1, mail, topic}) {
    EXPECT_EQ(load(set(at, logs)), "目次ファイルが破壊されています") << at;
    EXPECT_EQ(load(set(at, logs - 1)), "") << at;
  }
  // The same boundary for the board, which is byte 0 of an article.
  EXPECT_EQ(load(set(article, boards)), "目次ファイルが破壊されています");
  EXPECT_EQ(load(set(article, boards - 1)), "");
}

}  // namespace
}  // namespace tavi::logindex
