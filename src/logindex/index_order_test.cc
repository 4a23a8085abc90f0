#include "logindex/index_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "testing/scan_fixture.h"

namespace tavi::logindex {
namespace {

std::string Response(int note, int response, std::string_view date = "95/06/10 12:00:00") {
  return CrLf({"Note " + std::to_string(note) + "(FOO)",
               response == 0 ? std::string("[ BASENOTE ]")
                             : "[ RESPONSE: " + std::to_string(response) + " ]",
               "From : x", "Date : " + std::string(date)});
}

size_t SavedArticleCount(const std::string& file) {
  size_t at = file.find("FOO") + 3;
  return static_cast<uint8_t>(file[at]) | static_cast<uint8_t>(file[at + 1]) << 8;
}

class DuplicateTest : public ScanFixture {};

TEST_F(DuplicateTest, TheCopyFromTheNewerLogIsKept) {
  for (bool uniqnote : {true, false}) {
    env.Remove(IndexPath());
    settings().uniqnote = uniqnote;
    AddLog("pc0610.log", Response(1, 0) + Response(1, 1), Day(1995, 6, 10));
    AddLog("pc0611.log", Response(1, 1) + Response(1, 2), Day(1995, 6, 11));
    ASSERT_EQ(Scan(), "");
    ASSERT_EQ(index().article_count(), 3u) << uniqnote;
    // Response 1 from the newer log (number 1).
    EXPECT_EQ(index().article(1).response(), 1);
    EXPECT_EQ(index().article(1).log_file(), 1);
    EXPECT_EQ(SavedArticleCount(*env.FileContent(IndexPath())), uniqnote ? 3u : 4u);
  }
  // With uniqnote off the older copy comes back once the newer log is gone.
  env.Remove("/log/pc0611.log");
  ASSERT_EQ(Scan(), "");
  ASSERT_EQ(index().article_count(), 2u);
  EXPECT_EQ(index().article(1).log_file(), 0);
}

TEST_F(DuplicateTest, TwoCopiesInOneLogKeepTheOneFurtherIn) {
  std::string log = Response(5, 2) + Response(5, 1) + Response(5, 2);
  AddLog("pc.log", log);
  ASSERT_EQ(Scan(), "");
  ASSERT_EQ(index().article_count(), 2u);
  EXPECT_EQ(index().article(0).response(), 1);  // only responses: no base note
  EXPECT_EQ(index().article(1).offset(), log.rfind("Note"));
  // The tie between the two copies drew a mark beyond the three records'.
  EXPECT_GE(display.With("mark:").size(), 4u);
}

// The sort as an insertion into the sorted part, probing by halves: the
// reference the merge must agree with.
template <typename T, typename Cmp>
void BinaryInsertionSort(T* r, size_t n, Cmp cmp) {
  for (size_t i = 1; i < n; ++i) {
    if (cmp(r[i], r[i - 1]) >= 0) continue;
    size_t lo = 0, hi = i;
    size_t place = i;
    while (lo < hi) {
      size_t mid = (lo + hi) / 2;
      int c = cmp(r[mid], r[i]);
      if (c == 0) {
        place = mid;
        break;
      }
      if (c > 0) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
      place = lo;
    }
    T moving = r[i];
    std::memmove(&r[place + 1], &r[place], (i - place) * sizeof(T));
    r[place] = moving;
  }
}

TEST(IndexOrderTest, MergingGivesTheTablesOfAnInsertionSort) {
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    LogIndex index;
    index.Allocate(600, 100, 10);
    const uint32_t stamps[] = {30, 10, 20, 40};
    for (uint32_t s : stamps) {
      platform::DirEntry e;
      e.name = "pc" + std::to_string(s) + ".log";
      e.info.stamp = s;
      index.RegisterLogFile(e);
    }
    // A sorted part as a saved index has it, then appended captures;
    // offsets are distinct so that no two records compare equal.
    size_t saved = random() % 300;
    uint32_t offset = 0;
    for (size_t i = 0; i < 500; ++i) {
      ArticleRecord& a = index.NextArticle();
      a.set_board(static_cast<uint8_t>(random() % 4));
      a.set_note(static_cast<uint16_t>(random() % 30 + 1));
      a.set_response(static_cast<uint16_t>(random() % 5));
      a.set_log_file(static_cast<uint8_t>(random() % 4));
      a.set_offset(offset += 1 + random() % 100);
      index.AddArticle();
      if (i < 80) {
        MailRecord& m = index.NextMail();
        m.set_date(static_cast<uint32_t>(random() % 20));
        m.set_log_file(static_cast<uint8_t>(random() % 4));
        m.set_offset(offset);
        index.AddMail();
      }
    }
    auto article_cmp = [&](const ArticleRecord& a, const ArticleRecord& b) {
      if (a.board() != b.board()) return a.board() < b.board() ? -1 : 1;
      if (a.note() != b.note()) return a.note() < b.note() ? -1 : 1;
      if (a.response() != b.response()) return a.response() < b.response() ? -1 : 1;
      uint32_t sa = stamps[a.log_file()], sb = stamps[b.log_file()];
      if (sa != sb) return sa > sb ? -1 : 1;
      return a.offset() > b.offset() ? -1 : a.offset() < b.offset() ? 1 : 0;
    };
    auto mail_cmp = [&](const MailRecord& a, const MailRecord& b) {
      if (a.date() != b.date()) return a.date() < b.date() ? -1 : 1;
      uint32_t sa = stamps[a.log_file()], sb = stamps[b.log_file()];
      if (sa != sb) return sa < sb ? -1 : 1;
      return a.offset() < b.offset() ? -1 : a.offset() > b.offset() ? 1 : 0;
    };
    BinaryInsertionSort(index.articles(), saved, article_cmp);
    std::vector<ArticleRecord> articles(index.articles(), index.articles() + 500);
    std::vector<MailRecord> mails(index.mails(), index.mails() + 80);
    BinaryInsertionSort(articles.data(), articles.size(), article_cmp);
    BinaryInsertionSort(mails.data(), mails.size(), mail_cmp);

    Settings settings;
    SilentScanDisplay display;
    uint16_t counter = 0;
    ProgressMarks progress(settings, display, counter);
    SortIndex(index, progress);
    ASSERT_EQ(std::memcmp(index.articles(), articles.data(), 500 * Record::kSize), 0) << round;
    ASSERT_EQ(std::memcmp(index.mails(), mails.data(), 80 * Record::kSize), 0) << round;
  }
}

TEST(IndexOrderTest, ProgressMarksAreDrawnOnPrimaryTiesOnly) {
  LogIndex index;
  index.Allocate(4, 1, 1);
  platform::DirEntry e;
  e.name = "pc.log";
  index.RegisterLogFile(e);
  for (uint16_t note : {2, 1, 2}) {
    ArticleRecord& a = index.NextArticle();
    a.set_note(note);
    a.set_offset(note * 10u + static_cast<uint32_t>(index.article_count()));
    index.AddArticle();
  }
  Settings settings;
  RecordingScanDisplay display;
  uint16_t counter = 0;
  ProgressMarks progress(settings, display, counter);
  SortIndex(index, progress);
  EXPECT_EQ(index.article(0).note(), 1);
  EXPECT_EQ(index.article(1).offset(), 22u);  // the copy further into the log first
  EXPECT_GE(display.With("mark:").size(), 1u);
  // Nothing ties once the copies are gone.
  RemoveDuplicateArticles(index);
  ASSERT_EQ(index.article_count(), 2u);
  display.events.clear();
  SortIndex(index, progress);
  EXPECT_TRUE(display.With("mark:").empty());
}

// The plain reference for the order: a stable sort with the comparison.
struct ReferenceOrder {
  bool Articles(const ArticleRecord& a, const ArticleRecord& b) const {
    if (a.board() != b.board()) return a.board() < b.board();
    if (a.note() != b.note()) return a.note() < b.note();
    if (a.response() != b.response()) return a.response() < b.response();
    uint32_t sa = stamps[a.log_file()], sb = stamps[b.log_file()];
    if (sa != sb) return sa > sb;
    return static_cast<int32_t>(a.offset()) > static_cast<int32_t>(b.offset());
  }
  bool Dated(const MailRecord& a, const MailRecord& b) const {
    if (a.date() != b.date()) return a.date() < b.date();
    uint32_t sa = stamps[a.log_file()], sb = stamps[b.log_file()];
    if (sa != sb) return sa < sb;
    return static_cast<int32_t>(a.offset()) < static_cast<int32_t>(b.offset());
  }
  std::vector<uint32_t> stamps;
};

// How a random table is drawn: the ranges of its keys and how much of its
// front is already in order.
struct TableShape {
  size_t count;
  int boards, notes, responses;  // articles: keys below these
  uint32_t dates;                // mails and topics: dates in [base, base + dates)
  int logs;
  enum { kNone, kSome, kMost, kAll } front;
};

template <typename T, typename Less>
void ExpectSameAsReference(std::mt19937& random, T* table, size_t count, const TableShape& shape,
                           Less less, ProgressMarks& progress, LogIndex& index, int round) {
  size_t front = 0;
  switch (shape.front) {
    case TableShape::kNone: front = 0; break;
    case TableShape::kSome: front = random() % (count + 1); break;
    case TableShape::kMost: front = count - random() % (count / 8 + 1); break;
    case TableShape::kAll: front = count; break;
  }
  std::stable_sort(table, table + front, less);
  std::vector<T> expected(table, table + count);
  std::stable_sort(expected.begin(), expected.end(), less);
  SortIndex(index, progress);
  ASSERT_EQ(std::memcmp(table, expected.data(), count * Record::kSize), 0)
      << "round " << round << " count " << count << " front " << front;
}

TEST(IndexOrderTest, SortAndDuplicateRemovalGiveTheTablesOfPlainReferences) {
  const TableShape shapes[] = {
      // Few keys: ties and records that compare fully equal everywhere.
      {40, 2, 3, 3, 5, 3, TableShape::kNone},
      {300, 3, 10, 4, 40, 4, TableShape::kSome},
      {300, 3, 10, 4, 40, 4, TableShape::kMost},
      {300, 3, 10, 4, 40, 4, TableShape::kAll},
      {2000, 4, 40, 8, 300, 6, TableShape::kNone},
      {2000, 4, 40, 8, 300, 6, TableShape::kMost},
      // Wide keys: every digit of the sort in use.
      {150, 256, 65536, 65536, 0xFFFFFFFF, 8, TableShape::kSome},
      {1500, 256, 65536, 65536, 0xFFFFFFFF, 8, TableShape::kNone},
      {5000, 256, 65536, 65536, 0xFFFFFFFF, 8, TableShape::kMost},
      {5000, 24, 1200, 40, 100000, 100, TableShape::kSome},
      // One primary key for all.
      {200, 1, 1, 1, 1, 3, TableShape::kNone},
  };
  std::mt19937 random(11);
  Settings settings;
  SilentScanDisplay display;
  uint16_t counter = 0;
  ProgressMarks progress(settings, display, counter);
  for (int round = 0; round < 4; ++round) {
    for (const TableShape& shape : shapes) {
      LogIndex index;
      index.Allocate(shape.count, shape.count, shape.count);
      ReferenceOrder order;
      for (int k = 0; k < shape.logs; ++k) {
        platform::DirEntry e;
        e.name = "pc" + std::to_string(k) + ".log";
        // Stamps repeat, so copies from two logs can compare fully equal.
        e.info.stamp = static_cast<uint32_t>(random() % (shape.logs / 2 + 1)) * 1000;
        index.RegisterLogFile(e);
        order.stamps.push_back(e.info.stamp);
      }
      auto offset = [&] {
        // Offsets from a few values, the sign bit set in some.
        uint32_t o = static_cast<uint32_t>(random() % 4) * 100;
        return random() % 3 == 0 ? o | 0x80000000u : o;
      };
      const uint32_t base = random() % 2 ? 0 : 0x2A000000u;
      for (size_t i = 0; i < shape.count; ++i) {
        ArticleRecord& a = index.NextArticle();
        a.set_board(static_cast<uint8_t>(random() % shape.boards));
        a.set_note(static_cast<uint16_t>(random() % shape.notes));
        a.set_response(static_cast<uint16_t>(random() % shape.responses));
        a.set_log_file(static_cast<uint8_t>(random() % shape.logs));
        a.set_offset(offset());
        a.set_date(static_cast<uint32_t>(i));  // tells fully equal records apart
        index.AddArticle();
        for (MailRecord* m : {&index.NextMail(), static_cast<MailRecord*>(&index.NextTopic())}) {
          m->set_date(base + static_cast<uint32_t>(random() % shape.dates));
          m->set_log_file(static_cast<uint8_t>(random() % shape.logs));
          m->set_offset(offset());
          m->SetU16(12, static_cast<uint16_t>(i));
        }
        index.AddMail();
        index.AddTopic();
      }
      auto article_less = [&](const ArticleRecord& a, const ArticleRecord& b) {
        return order.Articles(a, b);
      };
      auto dated_less = [&](const MailRecord& a, const MailRecord& b) { return order.Dated(a, b); };
      // Each table gets its own sorted front; the tables sorted earlier
      // are already in order and stay so.
      ExpectSameAsReference(random, index.articles(), shape.count, shape, article_less, progress,
                            index, round);
      ExpectSameAsReference(random, index.mails(), shape.count, shape, dated_less, progress, index,
                            round);
      ExpectSameAsReference(random, static_cast<MailRecord*>(index.topics()), shape.count, shape,
                            dated_less, progress, index, round);

      // The first of every run of equal board, note and response.
      std::vector<ArticleRecord> kept;
      for (size_t i = 0; i < index.article_count(); ++i) {
        const ArticleRecord& a = index.article(i);
        if (kept.empty() || kept.back().board() != a.board() || kept.back().note() != a.note() ||
            kept.back().response() != a.response()) {
          kept.push_back(a);
        }
      }
      RemoveDuplicateArticles(index);
      ASSERT_EQ(index.article_count(), kept.size()) << round;
      ASSERT_EQ(std::memcmp(index.articles(), kept.data(), kept.size() * Record::kSize), 0) << round;
    }
  }
}

TEST(IndexOrderTest, EveryRecordTyingWithAnotherDrawsAMark) {
  // {records before the copies (in order), copies of one article, whether
  // the table is shuffled}: the whole table sorted at once, or copies
  // appended to a sorted table.
  struct Case {
    size_t distinct, copies;
    bool shuffled;
  };
  const Case cases[] = {{0, 2, false}, {0, 5, true}, {300, 5, true}, {300, 40, true},
                        {300, 3, false}, {2000, 30, false}, {100, 0, true}};
  std::mt19937 random(3);
  for (const Case& c : cases) {
    LogIndex index;
    index.Allocate(c.distinct + c.copies, 1, 1);
    platform::DirEntry e;
    e.name = "pc.log";
    index.RegisterLogFile(e);
    for (size_t i = 0; i < c.distinct; ++i) {
      ArticleRecord& a = index.NextArticle();
      a.set_note(static_cast<uint16_t>(i + 1));
      index.AddArticle();
    }
    for (size_t i = 0; i < c.copies; ++i) {
      ArticleRecord& a = index.NextArticle();
      a.set_note(static_cast<uint16_t>(c.distinct / 2));
      a.set_offset(static_cast<uint32_t>(i));
      index.AddArticle();
    }
    if (c.shuffled) std::shuffle(index.articles(), index.articles() + index.article_count(), random);
    Settings settings;
    RecordingScanDisplay display;
    uint16_t counter = 0;
    ProgressMarks progress(settings, display, counter);
    SortIndex(index, progress);
    // The copies, and the record whose note they copy.
    size_t ties = c.copies + (c.copies > 0 && c.distinct > 0 ? 1 : 0);
    size_t marks = display.With("mark:").size();
    if (ties == 0) {
      EXPECT_EQ(marks, 0u) << c.distinct;
    } else {
      EXPECT_GE(marks, ties - 1) << c.distinct << " " << c.copies;
    }
    // The copies in order: the one furthest into the log first.
    for (size_t i = 1; i < index.article_count(); ++i) {
      const ArticleRecord &a = index.article(i - 1), &b = index.article(i);
      ASSERT_TRUE(a.note() < b.note() || (a.note() == b.note() && a.offset() >= b.offset())) << i;
    }
  }
}

}  // namespace
}  // namespace tavi::logindex
