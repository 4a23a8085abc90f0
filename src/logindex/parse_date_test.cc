/*
 * Checks the date reader at two levels. The fixture tests mostly go through ParseDate with a real
 * ScanContext, so they also cover the message text of a fatal exit and the header style left in
 * the index. The last test calls ReadDate directly and looks at the fault it returns. In between,
 * a random comparison holds the quick path of ReadDate to the result of ReadDateByFields. Expected
 * values are packed DOS style: years from 1980, seconds halved.
 */
#include "logindex/parse_date.h"

#include <gtest/gtest.h>

#include <random>

#include "base/exit_program.h"
#include "logindex/article_parser.h"
#include "testing/memory_env.h"
#include "testing/recording_scan_display.h"

namespace tavi::logindex {
namespace {

class ParseDateTest : public ::testing::Test {
 protected:
  // The scan keeps references to the three members declared above it, and its constructor already
  // reads the settings, the mark counter and the display, so it must stay declared after them.
  ParseDateTest() : scan(settings, index, display) {
    index.Allocate(1, 1, 1);
    platform::DirEntry e;
    e.name = "pc.log";
    index.RegisterLogFile(e);
    // The scan's current_log starts at 0, so this entry supplies the "pc.log(7)" of the expected
    // error text.
    index.log_file(0).lines = 7;
  }
  // The packed value, or the fatal message.
  std::variant<uint32_t, std::string> Parse(std::string_view text, std::string_view whole) {
    // A fatal exit arrives here as an exception; turning it into the string alternative lets one
    // test go through many bad dates.
    try {
      return ParseDate(scan, text, whole);
    } catch (const ProgramExit& e) {
      return e.message;
    }
  }
  std::variant<uint32_t, std::string> Parse(std::string_view text) { return Parse(text, text); }

  platform::MemoryEnv env;
  Settings settings;
  LogIndex index;
  RecordingScanDisplay display;
  ScanContext scan;
};

// Widened before the shift, because a 16-bit date would be promoted to int and a year from 2044 on
// would shift into its sign bit. With the date in the high half, packed values compare in time
// order.
uint32_t Packed(uint16_t date, uint16_t time) { return uint32_t{date} << 16 | time; }

TEST_F(ParseDateTest, FourFormsGiveTheSameDay) {
  struct Case {
    const char* text;
    uint32_t packed;
  };
  // 1995-06-10 packs as 15 << 9 | 6 << 5 | 10 = 0x1ECA, and 12:34:56 as 12 * 2048 + 34 * 32 + 28 =
  // 0x645C. "Lines: " after the date, as in the second case, must not select the dashed form.
  // 12:05pm stays hour 12, while 12:05am becomes hour 0.
  const Case cases[] = {
      {"95/06/10 12:34:56", Packed(0x1ECA, 0x645C)},
      {" 95/06/10 12:34:56  Lines: 3", Packed(0x1ECA, 0x645C)},
      {"12:05pm 06/10/95", Packed(0x1ECA, 12 * 2048 + 5 * 32)},
      {"12:05am 06/10/95", Packed(0x1ECA, 5 * 32)},
      {"01:30pm 06/10/95", Packed(0x1ECA, 13 * 2048 + 30 * 32)},
      {"From sender Wed Jun 10 12:34:56 1995", Packed(0x1ECA, 0x645C)},
      // Years: 2001 and 01 are both 2001, 1999 and 99 both 1999.
      {"2001/01/02 03:04:05", Packed((21 << 9) | (1 << 5) | 2, 3 * 2048 + 4 * 32 + 2)},
      {"01/01/02 03:04:05", Packed((21 << 9) | (1 << 5) | 2, 3 * 2048 + 4 * 32 + 2)},
      {"1999/12/31 00:00:00", Packed((19 << 9) | (12 << 5) | 31, 0)},
      {"99/12/31 00:00:00", Packed((19 << 9) | (12 << 5) | 31, 0)},
      // The edges of the range checks, month and day 0 included.
      {"95/00/00 24:61:61", Packed(15 << 9, 24 * 2048 + 61 * 32 + 30)},
      {"95/12/31 24:60:00", Packed((15 << 9) | (12 << 5) | 31, 24 * 2048 + 60 * 32)},
  };
  for (const Case& c : cases) {
    auto got = Parse(c.text);
    // The streamed text is evaluated on failure alone; on success the variant holds a number and
    // std::get<std::string> would throw.
    ASSERT_TRUE(std::holds_alternative<uint32_t>(got)) << c.text << ": " << std::get<std::string>(got);
    EXPECT_EQ(std::get<uint32_t>(got), c.packed) << c.text;
  }
}

// Mailbox lines write days 1-9 padded with a blank: the hour is still the
// field behind the day.
TEST_F(ParseDateTest, MailboxDaysPaddedWithABlank) {
  struct Case {
    const char* text;
    uint32_t packed;
  };
  const Case cases[] = {
      {"From user Wed Mar  1 08:00:00 2000", Packed((20 << 9) | (3 << 5) | 1, 8 * 2048)},
      {"From user Wed Mar 01 08:00:00 2000", Packed((20 << 9) | (3 << 5) | 1, 8 * 2048)},
      {"From user Sat Jun 10  9:05:06 1995", Packed(0x1ECA, 9 * 2048 + 5 * 32 + 3)},
      {"From user Fri Dec  9 23:59:58  1994", Packed((14 << 9) | (12 << 5) | 9, 23 * 2048 + 59 * 32 + 29)},
  };
  for (const Case& c : cases) {
    auto got = Parse(c.text);
    ASSERT_TRUE(std::holds_alternative<uint32_t>(got)) << c.text << ": " << std::get<std::string>(got);
    EXPECT_EQ(std::get<uint32_t>(got), c.packed) << c.text;
  }
}

TEST_F(ParseDateTest, LinesFormSetsHeaderStyle) {
  std::string_view whole = "Lines: 12  Date: 1995-06-10 12:34:56";
  // Looked at before parsing, so that the 1 below is known to come from the parse.
  EXPECT_EQ(index.header_style, 0);
  EXPECT_EQ(std::get<uint32_t>(Parse(whole.substr(whole.find("Date:") + 5), whole)),
            Packed(0x1ECA, 0x645C));
  EXPECT_EQ(index.header_style, 1);
}

TEST_F(ParseDateTest, WrongDatesAreReportedAtTheirLine) {
  // The numeric cases lie one past the limits accepted in FourFormsGiveTheSameDay: hour 24 and
  // minute or second 61 pass there, 25 and 62 fail here.
  const char* wrong[] = {
      "95/13/10 12:34:56",  // month 13
      "95/06/32 12:34:56",  // day 32
      "95/06/10 25:34:56",  // hour 25
      "95/06/10 12:62:00",  // minute 62
      "95/06/10 12:00:62",  // second 62
      "95/06/10",           // no time: the " " is missing
      "95-06-10 12:34:56",  // no "/"
      "12:05pm 06-10-95",   // no "/" behind the month
      "From a b",           // no month at all
  };
  for (const char* text : wrong) {
    auto got = Parse(text);
    ASSERT_TRUE(std::holds_alternative<std::string>(got)) << text;
    EXPECT_EQ(std::get<std::string>(got), "pc.log(7) : ログの日付が変です.\n") << text;
  }
}

TEST_F(ParseDateTest, UnknownMonthNameAsksForAReport) {
  std::string_view line = "From sender Wed Jnu 10 12:34:56 1995";
  // Unlike a wrong date, this message carries neither the log name and line in front nor a line
  // end.
  EXPECT_EQ(std::get<std::string>(Parse(line)),
            "From sender Wed Jnu 10 12:34:56 1995 を書き留めて作者までご連絡下さい");
}

TEST_F(ParseDateTest, TheShortcutAgreesWithTheWalk) {
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 random(9);
  const char alphabet[] = "0123456789/-: :1/2-";
  // Date, fault and form go into one string, so a single comparison covers all three and a failure
  // prints them.
  auto result = [](auto read, std::string_view text, std::string_view whole) {
    DateReading r = read(text, whole);
    return std::to_string(r.date) + " fault " + std::to_string(static_cast<int>(r.fault)) +
           (r.lines_form ? " lines" : "");
  };
  const std::string usual[] = {"95/06/10 12:34:56", "1995-06-10 12:34:56", "  99/12/31 24:61:61",
                               "2001/01/02 03:04:05", "95/13/10 12:34:56", "95/06/10 12:34:567"};
  for (int round = 0; round < 20000; ++round) {
    std::string text = usual[random() % std::size(usual)];
    // Change a few characters, or make one up from the alphabet.
    if (random() % 4 == 0) {
      text.assign(random() % 24, ' ');
      // sizeof counts the closing NUL, which the - 1 keeps out of the draw.
      for (char& c : text) c = alphabet[random() % (sizeof alphabet - 1)];
    } else {
      for (int k = random() % 3; k > 0; --k) text[random() % text.size()] = alphabet[random() % (sizeof alphabet - 1)];
    }
    // What follows the date on its line: the shortcut reads 16 bytes at once
    // when there are that many.
    const char* tails[] = {"", "", " ", "  Lines: 14", "7", "-", "x", ":00 more text"};
    text += tails[random() % std::size(tails)];
    for (std::string whole : {"Date : " + text, "Lines: 3  Date: " + text}) {
      // The text has to be a view into the line itself, since the reader is given the date's place
      // within it.
      std::string_view t = std::string_view(whole).substr(whole.size() - text.size());
      ASSERT_EQ(result(ReadDate, t, whole), result(ReadDateByFields, t, whole)) << whole;
    }
  }
}

// The reader itself ends nothing: a fault comes back with the text the
// caller reports it with.
TEST(ReadDateTest, FaultsAreReturned) {
  struct Case {
    std::string_view text;
    DateFault fault;
    std::string message;
  } cases[] = {
      {"1995/06/10 12:34:00", DateFault::kNone, ""},
      {"1995/13/10 12:34:00", DateFault::kWrong, "ログの日付が変です."},
      {"1995/06/10 12:34", DateFault::kWrong, "ログの日付が変です."},
      {"From x Wed Jnu 10 12:34:56 1995", DateFault::kUnknownMonth,
       "From x Wed Jnu 10 12:34:56 1995 を書き留めて作者までご連絡下さい"},
      {"From x", DateFault::kWrong, "ログの日付が変です."},
  };
  for (const Case& c : cases) {
    DateReading r = ReadDate(c.text, c.text);
    EXPECT_EQ(r.fault, c.fault) << c.text;
    if (c.fault == DateFault::kNone) {
      // 0x6440 is 12 * 2048 + 34 * 32, with no seconds.
      EXPECT_EQ(r.date, Packed(0x1ECA, 0x6440)) << c.text;
    } else {
      EXPECT_EQ(r.date, 0u) << c.text;
      EXPECT_EQ(DateFaultMessage(r.fault, c.text), c.message) << c.text;
    }
  }
}

}  // namespace
}  // namespace tavi::logindex
