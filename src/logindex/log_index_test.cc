/*
 * Checks the log index through its public calls, each test filling an index of its own. Records go
 * in as the scan does it: take the next slot, fill it, then commit it with the Add call, since the
 * counts move only on commit. Removal, registration, compaction and the new flags are first
 * checked on small tables worked out by hand. Lookups and new flags are then run on random tables
 * against a plain model kept beside the index; the generators have fixed seeds, so a failing round
 * comes back on the next run.
 */
#include "logindex/log_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "base/exit_program.h"
#include "sjis/sjis.h"

namespace tavi::logindex {
namespace {

// The default stamp and size serve tests that look only at names; the registration test passes its
// own to see them replaced.
platform::DirEntry Found(std::string name, uint32_t stamp = 7, uint64_t size = 100) {
  platform::DirEntry e;
  e.name = std::move(name);
  e.info.stamp = stamp;
  e.info.size = size;
  return e;
}

// Runs f and hands back the message of the ProgramExit it throws, so a test can check which limit
// was hit. If f returns normally there is no message to match and the comparison fails; other
// exceptions pass through.
std::string Fatal(const std::function<void()>& f) {
  try {
    f();
  } catch (const ProgramExit& e) {
    return e.message;
  }
  return "";
}

TEST(LogIndexTest, RemovingLogZeroOfThreeRenumbersTheLastLog) {
  LogIndex index;
  index.Allocate(10, 4, 4);
  for (const char* n : {"pc1.log", "pc2.log", "pc3.log"}) index.RegisterLogFile(Found(n));
  // Articles and mails of logs 0, 1, 2, interleaved.
  for (uint8_t log : {0, 1, 2, 0, 2, 1}) {
    ArticleRecord& a = index.NextArticle();
    a.set_log_file(log);
    // The count before the commit labels each record: notes run 1 to 6 and mail offsets 0 to 5.
    // Removing log 0 takes the first and fourth of both kinds, which leaves notes 2, 3, 5, 6 and
    // offsets one lower.
    a.set_note(static_cast<uint16_t>(index.article_count() + 1));
    index.AddArticle();
    MailRecord& m = index.NextMail();
    m.set_log_file(log);
    m.set_offset(static_cast<uint32_t>(index.mail_count()));
    index.AddMail();
  }
  index.RemoveLogFile(0);
  ASSERT_EQ(index.log_files().size(), 2u);
  EXPECT_EQ(index.log_files()[0].name, "pc3.log");
  EXPECT_EQ(index.log_files()[1].name, "pc2.log");
  ASSERT_EQ(index.article_count(), 4u);
  // Order kept; log 2 became log 0.
  const uint16_t notes[] = {2, 3, 5, 6};
  const uint8_t logs[] = {1, 0, 0, 1};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(index.article(i).note(), notes[i]);
    EXPECT_EQ(index.article(i).log_file(), logs[i]);
    EXPECT_EQ(index.mail(i).offset(), notes[i] - 1u);
    EXPECT_EQ(index.mail(i).log_file(), logs[i]);
  }
}

TEST(LogIndexTest, RegistrationFindsByNameAndStopsAt255) {
  LogIndex index;
  index.Allocate(1, 1, 1);
  EXPECT_EQ(index.RegisterLogFile(Found("PC.LOG", 1, 10)), 0u);
  // A line counter other than 0 shows that registering the name again, in another case, refreshes
  // stamp and size but keeps the reading position.
  index.log_file(0).lines = 42;
  EXPECT_EQ(index.RegisterLogFile(Found("pc.log", 2, 20)), 0u);
  EXPECT_EQ(index.log_files()[0].stamp, 2u);
  EXPECT_EQ(index.log_files()[0].size, 20u);
  EXPECT_EQ(index.log_files()[0].lines, 42u);
  // Entry 0 is taken, so these 254 names fill the table to exactly 255 and the next new name must
  // be fatal.
  for (int i = 1; i < 255; ++i) index.RegisterLogFile(Found("pc" + std::to_string(i) + ".log"));
  EXPECT_EQ(Fatal([&] { index.RegisterLogFile(Found("pcmore.log")); }), "ログファイルが多すぎます");

  EXPECT_EQ(index.RegisterBoard("B"), 0u);
  EXPECT_EQ(index.RegisterBoard("A"), 1u);
  // A was registered in between, so B has to be found again behind another board and keep its
  // number.
  EXPECT_EQ(index.RegisterBoard("B"), 0u);
  for (int i = 2; i < 255; ++i) index.RegisterBoard("X" + std::to_string(i));
  EXPECT_EQ(Fatal([&] { index.RegisterBoard("ONE.MORE"); }), "ボード名が多すぎます");
}

TEST(LogIndexTest, NewFlagsMarkABaseNoteWithANewResponse) {
  LogIndex index;
  index.Allocate(8, 1, 1);
  struct A {
    uint16_t note, response;
    uint32_t date;
  };
  // lastlogin 100: note 1 old with a new response 2; note 2 all old; note 3
  // has only responses captured, one new.
  const A rows[] = {{1, 0, 50}, {1, 1, 60}, {1, 2, 150}, {2, 0, 10}, {2, 1, 20}, {3, 4, 200}};
  for (const A& r : rows) {
    ArticleRecord& a = index.NextArticle();
    a.set_note(r.note);
    a.set_response(r.response);
    a.set_date(r.date);
    index.AddArticle();
  }
  index.Compact();
  // Only dates above 100 count as new by themselves: 150 and 200. The response dated 150 also
  // marks its base note, dated 50, but not response 1 between them, which gives three flags.
  index.ComputeNewFlags(100);
  const bool expected[] = {true, false, true, false, false, true};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(index.IsNew(i), expected[i]) << i;
  EXPECT_EQ(index.NewArticleCount(), 3u);
}

TEST(LogIndexTest, CompactionPutsMailsAndTopicsBehindTheArticles) {
  LogIndex index;
  index.Allocate(100, 50, 50);
  for (int i = 0; i < 3; ++i) {
    index.NextArticle().set_note(static_cast<uint16_t>(i + 1));
    index.AddArticle();
  }
  for (int i = 0; i < 2; ++i) {
    index.NextMail().set_offset(static_cast<uint32_t>(10 + i));
    index.AddMail();
    index.NextTopic().set_number(static_cast<uint16_t>(20 + i));
    index.AddTopic();
  }
  index.Compact();
  // One paragraph per record: 3 articles, 2 mails and 2 topics make 7. Mails therefore start in
  // slot 3 and topics in slot 5, which the address checks below confirm through the article
  // accessor.
  EXPECT_EQ(index.record_area().paragraphs(), 7u);
  EXPECT_EQ(index.mail(1).offset(), 11u);
  EXPECT_EQ(index.topic(0).number(), 20u);
  EXPECT_EQ(static_cast<const void*>(&index.mail(0)), static_cast<const void*>(&index.article(3)));
  EXPECT_EQ(static_cast<const void*>(&index.topic(0)), static_cast<const void*>(&index.article(5)));
}

TEST(LogIndexTest, LookupsInAnyOrderFindTheFirstEntryOfTheName) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    LogIndex index;
    index.Allocate(1, 1, 1);
    // Names from a small set, so some rounds load one twice or out of order
    // (a saved index may hold anything), and lower-case only after loading.
    std::vector<std::string> names;
    size_t n = random() % 8;
    for (size_t i = 0; i < n; ++i) {
      // Even rounds draw from ten numbers and so repeat names often; odd rounds draw from a
      // hundred and mostly test order.
      std::string name = "PC" + std::to_string(random() % (round % 2 == 0 ? 10 : 100)) + ".log";
      names.push_back(sjis::Lowered(name));
      LogFileEntry e;
      e.name = name;
      // The lowered field is left unset on purpose: loading has to supply it, or the lower-case
      // lookups below would miss.
      index.AddLoadedLogFile(std::move(e));
    }
    if (n > 1 && random() % 3 == 0) {
      size_t k = random() % n;
      index.RemoveLogFile(k);
      // The model copies what removal does to the table: the last name moves into slot k, so later
      // positions must agree even when the names are no longer in order.
      names[k] = names.back();
      names.pop_back();
    }
    // Many lookups share one index because FindLogFile remembers its last hit; a wrong guess from
    // that memory would show only on a later call. About half the names are drawn from the table,
    // the others may be absent.
    for (int lookup = 0; lookup < 20; ++lookup) {
      std::string wanted = "pc" + std::to_string(random() % 12) + ".log";
      if (!names.empty() && random() % 2 == 0) wanted = names[random() % names.size()];
      auto first = std::find(names.begin(), names.end(), wanted);
      int expected = first == names.end() ? -1 : static_cast<int>(first - names.begin());
      ASSERT_EQ(index.FindLogFile(wanted), expected) << round << " " << wanted;
    }
  }
}

// The new flags as first defined: scanning back from the end, an article is
// new when dated after lastlogin, and a base note is new too when the
// article most recently found new has its board and note.
std::vector<bool> NewFlagsByDefinition(const LogIndex& index, uint32_t lastlogin) {
  size_t count = index.article_count();
  std::vector<bool> flags(count);
  // The value count means that nothing new has been found yet.
  size_t newest = count;
  for (size_t i = count; i-- > 0;) {
    const ArticleRecord& r = index.article(i);
    if (r.date() > lastlogin) {
      flags[i] = true;
      newest = i;
    }
    // Only the nearest new article counts. With an old base of note 1, then a new article of note
    // 2, then a new response of note 1, the backward scan holds note 2 when it reaches the base,
    // which stays unflagged.
    if (r.response() == 0 && newest < count && index.article(newest).board() == r.board() &&
        index.article(newest).note() == r.note()) {
      flags[i] = true;
    }
  }
  return flags;
}

TEST(LogIndexTest, NewFlagsAndTheirCountFollowTheDefinitionOnRandomTables) {
  std::mt19937 random(11);
  for (int round = 0; round < 100; ++round) {
    LogIndex index;
    size_t count = random() % 300;
    index.Allocate(count, 0, 0);
    for (size_t i = 0; i < count; ++i) {
      ArticleRecord& a = index.NextArticle();
      // Few boards, notes and responses make neighbours match often, so base notes meet both the
      // matching and the differing case.
      a.set_board(static_cast<uint8_t>(random() % 3));
      a.set_note(static_cast<uint16_t>(random() % 4));
      a.set_response(static_cast<uint16_t>(random() % 3));
      a.set_date(static_cast<uint32_t>(random() % 200));
      index.AddArticle();
    }
    index.Compact();
    // Dates stop at 199, so a lastlogin from 199 to 219 must leave the whole table without flags.
    uint32_t lastlogin = static_cast<uint32_t>(random() % 220);
    index.ComputeNewFlags(lastlogin);
    std::vector<bool> expected = NewFlagsByDefinition(index, lastlogin);
    size_t expected_count = 0;
    for (size_t i = 0; i < count; ++i) {
      ASSERT_EQ(index.IsNew(i), expected[i]) << round << " " << i;
      expected_count += expected[i] ? 1 : 0;
    }
    EXPECT_EQ(index.NewArticleCount(), expected_count) << round;
  }
}

}  // namespace
}  // namespace tavi::logindex
