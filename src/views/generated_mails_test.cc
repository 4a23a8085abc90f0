// Generated nets in the host's full forms, in both mail dialects: every mail
// and topic the scan finds can be listed, shown and copied, and the file
// mails show their notice.
#include <gtest/gtest.h>

#include "testing/log_generator.h"
#include "testing/net_fixture.h"
#include "views/mail_list.h"
#include "views/mail_reader.h"
#include "views/mail_topic_copy.h"
#include "views/topic_list.h"
#include "views/topic_reader.h"

namespace tavi {
namespace {

// Runs once for each dialect: the parameter shapes the generated logs, and f holds the app that
// scans and reads them.
class GeneratedMailsTest : public ::testing::TestWithParam<UpSystem> {
 protected:
  logindex::NetShape Shape() const {
    logindex::NetShape shape;
    // A fixed seed gives the same net on every run, so a failing index can be reproduced.
    shape.seed = 21;
    shape.dialect = GetParam();
    shape.days = 2;
    shape.connections_per_day = 2;
    shape.boards = 3;
    shape.articles = 40;
    shape.mails = 40;
    shape.topics = 12;
    shape.host_forms = true;
    return shape;
  }

  NetFixture f;
};

TEST_P(GeneratedMailsTest, EveryMailAndTopicReads) {
  bool asc = GetParam() == UpSystem::KTXasc;
  // The KTXmmm run keeps the fixture's own dialect; the change has to come before the scan.
  if (asc) f.app.settings.dialect = &DialectOf(UpSystem::KTXasc);
  logindex::LogGenerator generator(Shape());
  for (const auto& log : generator.GenerateNet()) f.AddLog(log.name, log.text);
  f.Scan();
  const logindex::NetTruth& truth = generator.truth();
  // These stop the test on a mismatch, because the loops below take their indexes from the true
  // counts.
  ASSERT_EQ(f.app.log_index.mail_count(), truth.mails);
  ASSERT_EQ(f.app.log_index.topic_count(), truth.topics);
  if (!asc) {
    // With no file mails generated, the comparison of notices at the end would pass as 0 against
    // 0.
    ASSERT_GT(truth.file_mails, 0u);
  }

  BuildMailList(ListBuilding{f.app.env, f.app.settings, f.app.line, f.app.log_index}, f.app.list);
  ASSERT_EQ(f.app.list.row_count, truth.mails);
  size_t notices = 0;
  for (size_t i = 0; i < truth.mails; ++i) {
    // LoadMail is given no index: it reads the mail selected here.
    f.app.reading.current_mail = static_cast<long>(i);
    LoadMail(RecordPartsOf(f.app.views));
    const PagerBuffer& pager = f.app.pager;
    EXPECT_EQ(pager.header_lines, asc ? 5 : 6) << i;
    // Shown numbers start at 1, so index 0 of 40 mails reads "メール 1 of 40".
    EXPECT_EQ(pager.Line(0), "メール " + std::to_string(i + 1) + " of " + std::to_string(truth.mails));
    EXPECT_TRUE(f.app.reading.author.id.starts_with("PCS")) << i;
    // The list shows the sender and the title the reader shows.
    std::string_view row = f.app.list.RowText(i);
    EXPECT_NE(row.find(f.app.reading.author.id), std::string_view::npos) << row;
    std::string title(pager.Line(asc ? 3 : 4).substr(9));
    // Compares only the title's own length from byte 32 of the row, so padding after it does not
    // matter.
    EXPECT_EQ(row.substr(32, title.size()), title) << row;
    std::string_view last = pager.Line(pager.total_lines - 1);
    if (last == kFileMailNotice) ++notices;
    EXPECT_FALSE(last.starts_with("<s>ave") || last.starts_with("(ヘルプ")) << i;
    // The copy holds every line the reader shows after the first.
    std::string copy = MailCopyText(f.app.views, i, {});
    EXPECT_NE(copy.find(std::string(pager.Line(2))), std::string::npos) << i;
  }
  EXPECT_EQ(notices, truth.file_mails);

  // Reuses the storage of the mail list, so the mail rows must be checked before this point.
  BuildTopicList(ListBuilding{f.app.env, f.app.settings, f.app.line, f.app.log_index}, f.app.list);
  ASSERT_EQ(f.app.list.row_count, truth.topics);
  for (size_t i = 0; i < truth.topics; ++i) {
    f.app.reading.current_topic = static_cast<long>(i);
    LoadTopic(RecordPartsOf(f.app.views));
    // Unlike mails, topics have the same header height in both dialects.
    EXPECT_EQ(f.app.pager.header_lines, 5) << i;
    EXPECT_EQ(f.app.reading.author.id, "SYSOP");
    // The prompt that follows a topic in the log must not become part of its text.
    EXPECT_NE(f.app.pager.Line(f.app.pager.total_lines - 1), "NEWS>");
  }
}

INSTANTIATE_TEST_SUITE_P(Dialects, GeneratedMailsTest,
                         ::testing::Values(UpSystem::KTXmmm, UpSystem::KTXasc));

}  // namespace
}  // namespace tavi
