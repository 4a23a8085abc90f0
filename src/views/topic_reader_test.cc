#include "views/topic_reader.h"

#include <gtest/gtest.h>

#include "testing/mail_topic_logs.h"
#include "testing/reader_fixture.h"

namespace tavi {
namespace {

class LoadTopicTest : public ::testing::Test {
 protected:
  LoadTopicTest() {
    f.AddLog("pc0610.log", MailsAndTopicsLog());
    f.Scan();
  }
  std::string Load(long i) {
    f.app.reading.current_topic = i;
    LoadTopic(RecordPartsOf(f.app.views));
    return JoinedLines(f.PagerLines());
  }

  ReaderFixture f;
};

TEST_F(LoadTopicTest, HeaderShowsTheTopicsNumberAndTheHighest) {
  ASSERT_EQ(HighestTopicNumber(f.app.log_index), 9);
  EXPECT_EQ(Load(2),
            "トピック 7 of 9\n"
            "Subject: 再掲\n"
            "Author : SYSOP (管理人)\n"
            "Stamp  : 95/06/10 10:00:00\n"
            "\n"
            "再掲です。\n");  // "NEWS>" ends the text
  EXPECT_EQ(f.app.pager.header_lines, 5);
  EXPECT_EQ(f.app.reading.author.id, "SYSOP");
  EXPECT_EQ(f.app.reading.author.handle, "管理人");
}

TEST_F(LoadTopicTest, ShortTopicsKeepTheirLinesScrolling) {
  // Four lines: the fixed region is the four (not a fifth left from the
  // text shown before).
  Load(0);
  EXPECT_EQ(Load(1),
            "トピック 9 of 9\n"
            "Subject: 新しい機種\n"
            "Author : PCS00009 (まさる)\n"
            "Stamp  : 95/06/10 09:30:00\n");
  EXPECT_EQ(f.app.pager.header_lines, 4);
  EXPECT_EQ(f.app.reading.author.id, "PCS00009");

  // Three lines (the log changed behind the index): nothing stays fixed.
  std::string log = MailsAndTopicsLog();
  size_t second = log.find("Number : 9");
  f.test.env.AddFile("/log/pc0610.log", log.substr(0, log.find("Stamp", second)) + "NEWS>\r\n");
  Load(1);
  EXPECT_EQ(f.app.pager.total_lines, 3);
  EXPECT_EQ(f.app.pager.header_lines, 0);
}

}  // namespace
}  // namespace tavi
