// Whole generated nets in every dialect: the scan finds exactly what the
// generator wrote, and scanning connection by connection ends in the same
// index as scanning everything at once.
#include <gtest/gtest.h>

#include "testing/log_generator.h"
#include "testing/scan_fixture.h"

namespace tavi::logindex {
namespace {

NetShape SmallNet(UpSystem dialect) {
  NetShape shape;
  // Each dialect gets a seed of its own, so the nets differ between dialects while a failing one
  // can be generated again exactly.
  shape.seed = 5 + static_cast<uint32_t>(dialect);
  shape.dialect = dialect;
  shape.days = 3;
  shape.connections_per_day = 2;
  shape.boards = 6;
  shape.articles = 300;
  shape.mails = 10;
  shape.topics = 6;
  return shape;
}

// Runs each test once per dialect on the scan fixture's in-memory files; GetParam() gives the
// dialect.
class GeneratedNetTest : public ScanFixture, public ::testing::WithParamInterface<UpSystem> {
 protected:
  // Every record as text, with its log named: comparable across scans that
  // registered the logs in different orders.
  std::vector<std::string> Listing() {
    std::vector<std::string> out;
    // A record holds only its log's position in the table, which depends on the order of arrival,
    // so the name stands in for it.
    auto log = [&](uint8_t k) { return index().log_files()[k].name; };
    for (size_t i = 0; i < index().article_count(); ++i) {
      const ArticleRecord& a = index().article(i);
      out.push_back(index().boards()[a.board()] + " " + std::to_string(a.note()) + "." +
                    std::to_string(a.response()) + " " + std::to_string(a.date()) + " " +
                    std::to_string(a.flags()) + " " + log(a.log_file()) + "@" +
                    std::to_string(a.offset()));
    }
    for (size_t i = 0; i < index().mail_count(); ++i) {
      out.push_back("mail " + std::to_string(index().mail(i).date()) + " " +
                    log(index().mail(i).log_file()) + "@" + std::to_string(index().mail(i).offset()));
    }
    for (size_t i = 0; i < index().topic_count(); ++i) {
      const TopicRecord& t = index().topic(i);
      out.push_back("topic " + std::to_string(t.number()) + " " + std::to_string(t.date()) + " " +
                    log(t.log_file()) + "@" + std::to_string(t.offset()));
    }
    for (const auto& e : index().log_files()) {
      out.push_back(e.name + " " + std::to_string(e.stamp) + " " + std::to_string(e.size) + " " +
                    std::to_string(e.lines));
    }
    // Only the log entries at the end, as many as the table has, are sorted. Articles, mails and
    // topics keep their index order, so comparing two listings checks that order too.
    std::sort(out.end() - static_cast<long>(index().log_files().size()), out.end());
    return out;
  }
};

TEST_P(GeneratedNetTest, TheScanFindsWhatWasWritten) {
  settings().dialect = &DialectOf(GetParam());
  LogGenerator generator(SmallNet(GetParam()));
  std::vector<GeneratedLog> logs = generator.GenerateNet();
  for (const GeneratedLog& log : logs) AddLog(log.name, log.text, log.stamp);
  ASSERT_EQ(Scan(), "");
  const NetTruth& truth = generator.truth();
  EXPECT_EQ(index().article_count(), truth.articles);
  EXPECT_EQ(index().mail_count(), truth.mails);
  EXPECT_EQ(index().topic_count(), truth.topics);
  EXPECT_EQ(index().boards().size(), truth.boards);
  EXPECT_EQ(index().log_files().size(), logs.size());
  EXPECT_EQ(settings().newestseq, truth.newest);
  // Without repeated articles in the logs, the article count above would say nothing about
  // dropping duplicates.
  EXPECT_GT(truth.captured, truth.articles) << "the net should hold duplicates";
  // Ordered by board, note and response, without duplicates.
  for (size_t i = 1; i < index().article_count(); ++i) {
    const ArticleRecord& a = index().article(i - 1);
    const ArticleRecord& b = index().article(i);
    // Strictly less checks order and uniqueness at once: (0, 5, 1) may follow (0, 5, 0), but a
    // second (0, 5, 0) fails.
    EXPECT_LT(std::tuple(a.board(), a.note(), a.response()), std::tuple(b.board(), b.note(), b.response()));
  }
  // Every record points at its header line.
  for (size_t i = 0; i < index().article_count(); i += 17) {
    const ArticleRecord& a = index().article(i);
    // A copy that must outlive the view taken into it below.
    std::string text = *env.FileContent("/log/" + index().log_files()[a.log_file()].name);
    std::string_view at = std::string_view(text).substr(a.offset());
    // In a KTXasc log the header starts with a blank, and the offset counts from that blank, not
    // from the N.
    EXPECT_EQ(at.substr(0, at.find('\r')),
              std::string(GetParam() == UpSystem::KTXasc ? " Note " : "Note ") +
                  std::to_string(a.note()) + "(" + index().boards()[a.board()] + ")");
  }
}

TEST_P(GeneratedNetTest, ConnectionByConnectionEndsInTheSameIndex) {
  settings().dialect = &DialectOf(GetParam());
  settings().incremental = true;
  LogGenerator generator(SmallNet(GetParam()));
  std::vector<GeneratedLog> logs = generator.GenerateNet();
  // Generated now but held back until every whole log is scanned, so that it arrives as growth of
  // a known log.
  std::string more = generator.NextConnection(20000);
  for (const GeneratedLog& log : logs) {
    AddLog(log.name, log.text, log.stamp);
    ASSERT_EQ(Scan(), "");
  }
  // Both size and stamp change, as they do when a terminal program appends to its log.
  AppendLog(logs.back().name, more, logs.back().stamp + 1);
  ASSERT_EQ(Scan(), "");
  // The first log was read by the first scan alone; the later ones took its records from the saved
  // index.
  EXPECT_EQ(env.OpenCount("/log/" + logs.front().name), 1);
  // Taken before the rescan below refills the index.
  std::vector<std::string> step_by_step = Listing();

  // With no saved index the next scan starts from empty tables and has to read all logs, although
  // incremental is still set.
  env.Remove(IndexPath());
  ASSERT_EQ(Scan(), "");
  // The log file table is in the order the logs arrived; the records agree
  // once their log numbers are read as names.
  EXPECT_EQ(Listing(), step_by_step);
  // Equal listings could both lack the same article; the generator's count rules that out.
  EXPECT_EQ(index().article_count(), generator.truth().articles);
}

// A dialect not listed here is not covered by either test.
INSTANTIATE_TEST_SUITE_P(Dialects, GeneratedNetTest,
                         ::testing::Values(UpSystem::KTXmmm, UpSystem::KTXasc, UpSystem::KTXzmm));

}  // namespace
}  // namespace tavi::logindex
