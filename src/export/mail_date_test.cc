/*
 * Packs dates, takes them through MailDateTime and compares the formatted text, so that packing,
 * carrying and weekday are checked together. The second test holds the date and varies the offset,
 * then checks the mbox form.
 */
#include "export/mail_date.h"

#include <gtest/gtest.h>

namespace tavi {
namespace {

using platform::DateTime;
using platform::PackDateTime;

TEST(MailDateTest, RecordDatesBecomeDatesThatExist) {
  struct Case {
    DateTime packed;  // as the date reader packs it
    const char* date;
  };
  // Leap years are covered from both sides: 29 February stands in 1996 and 2000 but becomes 1
  // March in 2100, a century year that 400 does not divide.
  const Case cases[] = {
      {{1995, 6, 10, 12, 34, 56}, "Sat, 10 Jun 1995 12:34:56 +0900"},
      // Seconds are kept to the even second the packing keeps.
      {{1995, 6, 10, 12, 34, 57}, "Sat, 10 Jun 1995 12:34:56 +0900"},
      {{1995, 0, 0, 8, 0, 0}, "Sun, 1 Jan 1995 08:00:00 +0900"},
      {{1999, 12, 31, 24, 0, 0}, "Sat, 1 Jan 2000 00:00:00 +0900"},
      {{1995, 6, 10, 23, 61, 0}, "Sun, 11 Jun 1995 00:01:00 +0900"},
      {{1995, 6, 31, 9, 0, 0}, "Sat, 1 Jul 1995 09:00:00 +0900"},
      {{1996, 2, 29, 9, 0, 0}, "Thu, 29 Feb 1996 09:00:00 +0900"},
      {{1996, 2, 30, 9, 0, 0}, "Fri, 1 Mar 1996 09:00:00 +0900"},
      {{2000, 2, 29, 9, 0, 0}, "Tue, 29 Feb 2000 09:00:00 +0900"},
      {{2100, 2, 29, 9, 0, 0}, "Mon, 1 Mar 2100 09:00:00 +0900"},
      {{1980, 1, 1, 0, 0, 0}, "Tue, 1 Jan 1980 00:00:00 +0900"},
      // Four bits of month hold more than twelve only in a damaged index.
      {{1995, 13, 1, 0, 0, 0}, "Mon, 1 Jan 1996 00:00:00 +0900"},
  };
  for (const Case& c : cases) {
    // 540 minutes are nine hours, hence "+0900" in each row; the offset is only printed and never
    // shifts the local time.
    EXPECT_EQ(MessageDate(MailDateTime(PackDateTime(c.packed)), 540), c.date) << c.date;
  }
}

TEST(MailDateTest, OffsetsAndTheMboxLineForm) {
  DateTime t = MailDateTime(PackDateTime({1995, 6, 1, 9, 5, 4}));
  EXPECT_EQ(MessageDate(t, 0), "Thu, 1 Jun 1995 09:05:04 +0000");
  EXPECT_EQ(MessageDate(t, -300), "Thu, 1 Jun 1995 09:05:04 -0500");
  EXPECT_EQ(MessageDate(t, 330), "Thu, 1 Jun 1995 09:05:04 +0530");
  // Less than an hour west: the hour part is 0, so only the sign tells it from +0030.
  EXPECT_EQ(MessageDate(t, -30), "Thu, 1 Jun 1995 09:05:04 -0030");
  // A one-digit day is padded with a space here, while the message form above leaves it unpadded.
  EXPECT_EQ(MboxLineDate(t), "Thu Jun  1 09:05:04 1995");
  EXPECT_EQ(MboxLineDate(MailDateTime(PackDateTime({2003, 11, 22, 23, 59, 58}))),
            "Sat Nov 22 23:59:58 2003");
}

}  // namespace
}  // namespace tavi
