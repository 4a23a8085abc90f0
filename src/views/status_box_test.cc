#include "views/status_box.h"

#include <gtest/gtest.h>

#include <vector>

#include "config/key_binding_parser.h"
#include "platform/packed_time.h"
#include "testing/screen_fixture.h"

namespace tavi {
namespace {

using platform::KeyRecord;

// kClear empties the edit field, which opens with a date already in it, so that a case can type a
// whole new one.
const KeyRecord kUp{6, 0x7F, 0}, kDown{9, 0x7F, 0}, kClear{12, 0x7F, 0};
const KeyRecord kEnter{0, 0x0D, 0}, kEsc{0, 0x1B, 0};

uint32_t Packed(int year, int month, int day, int hour, int minute, int second) {
  return platform::PackDateTime({year, month, day, hour, minute, second});
}

struct StatusBoxTest : ::testing::Test {
  StatusBoxTest() {
    SetDefaultBindings(f.settings.bindings);
    f.settings.savertime = 0;
    Settings& s = f.settings;
    // The nonzero seconds let the cases tell a parsed date from an untouched one: accepting the
    // text of lastlogin unchanged turns 12:34:56 into 12:34:00.
    s.historyseq = Packed(1995, 6, 1, 8, 5, 10);
    s.lastlogin = Packed(1995, 6, 10, 12, 34, 56);
    s.newestseq = Packed(2026, 12, 19, 23, 59, 58);
    // Note 1 of board 0 with two responses; the base note and the first
    // response are older than lastlogin, the second is newer.
    logindex::LogIndex& index = index_;
    index.Allocate(3, 2, 1);
    const uint32_t dates[] = {Packed(1995, 6, 2, 0, 0, 0), Packed(1995, 6, 5, 0, 0, 0),
                              Packed(1995, 6, 11, 0, 0, 0)};
    for (uint16_t r = 0; r < 3; ++r) {
      logindex::ArticleRecord& a = index.NextArticle();
      a.set_note(1);
      a.set_response(r);
      a.set_date(dates[r]);
      index.AddArticle();
    }
    index.NextMail();
    index.AddMail();
    index.Compact();
    index.ComputeNewFlags(s.lastlogin);
  }
  void Keys(const std::vector<KeyRecord>& keys) {
    for (const KeyRecord& k : keys) f.terminal->AddKey(k);
  }
  std::vector<bool> NewFlags() {
    std::vector<bool> flags;
    for (size_t i = 0; i < index_.article_count(); ++i) {
      flags.push_back(index_.IsNew(i));
    }
    return flags;
  }
  // The text in the input box's edit field (row L / 2, width 16).
  std::string Field() { return f.Text(32, 12, 16); }

  ScreenFixture f;
  logindex::LogIndex index_;
};

TEST(DateTextTest, FourDigitYearAndTwoDigitFields) {
  EXPECT_EQ(DateText(0), "1980/00/00 00:00");
  EXPECT_EQ(DateText(Packed(1995, 6, 10, 12, 34, 56)), "1995/06/10 12:34");
  EXPECT_EQ(DateText(Packed(2026, 12, 31, 23, 59, 58)), "2026/12/31 23:59");
  // All bits set gives the largest value of each field: 1980 + 127 = 2107, month 15, day 31, hour
  // 31, minute 63. Such values are printed as they are.
  EXPECT_EQ(DateText(0xFFFFFFFFu), "2107/15/31 31:63");
}

TEST_F(StatusBoxTest, ShowsTheDatesAndCountsAndWaitsForAKey) {
  // ShowStatus waits for a key, so one is queued first; the check of keys_left shows that it was
  // taken.
  f.terminal->AddChar('x');
  ShowStatus(f.screen, index_);
  EXPECT_EQ(f.terminal->keys_left(), 0u);
  // Six lines of 29 characters: the box's text starts at column 25, row 9.
  const char* expected[] = {
      "historyseq : 1995/06/01 08:05", "lastlogin  : 1995/06/10 12:34",
      "newestseq  : 2026/12/19 23:59", "notes      : 3",
      "mails      : 1",                "topics     : 0",
  };
  for (int i = 0; i < 6; ++i) {
    std::string want = expected[i];
    EXPECT_EQ(f.Text(25, 9 + i, static_cast<int>(want.size())), want);
  }
}

TEST_F(StatusBoxTest, SequencerOutcomes) {
  // Copied before the loop because SetSequencer changes the settings, and each case starts again
  // from these values.
  const uint32_t history = f.settings.historyseq, last = f.settings.lastlogin;
  const uint32_t last_minute = Packed(1995, 6, 10, 12, 34, 0);
  struct Case {
    const char* name;
    std::vector<KeyRecord> keys;
    std::string typed;  // after the keys, then Enter; none when empty
    bool enter;
    uint32_t historyseq, lastlogin;
    // One flag each for the base note, the first and the second response. The base note dates from
    // June 2 but is expected to be new whenever the response of June 11 is. A lastlogin of June 10
    // therefore gives true, false, true, and one of June 12 gives false for all three.
    std::vector<bool> new_flags;
  } cases[] = {
      {"escape", {kUp, kDown, kUp, kEsc}, "", false, history, last, {true, false, true}},
      {"unchanged text", {}, "", true, last, last_minute, {true, false, true}},
      {"down brings lastlogin back", {kUp, kDown}, "", true, last, last_minute,
       {true, false, true}},
      {"up takes historyseq", {kUp}, "", true, last, Packed(1995, 6, 1, 8, 5, 0),
       {true, true, true}},
      {"typed date", {kClear}, "95/06/06 00:00", true, last, Packed(1995, 6, 6, 0, 0, 0),
       {true, false, true}},
      {"typed four-digit year", {kClear}, "1995/06/01 00:00", true, last,
       Packed(1995, 6, 1, 0, 0, 0), {true, true, true}},
      {"typed seconds are dropped", {kClear}, "95/06/12 1:2:3", true, last,
       Packed(1995, 6, 12, 1, 2, 0), {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.settings.historyseq = history;
    f.settings.lastlogin = last;
    // The flags are set back along with the dates, since the case before may have computed them
    // for another lastlogin and a case ended by ESC does not compute them again.
    index_.ComputeNewFlags(last);
    Keys(c.keys);
    f.terminal->AddText(c.typed);
    // The escape case brings its own closing key; every other case needs Enter after the typed
    // text to leave the box.
    if (c.enter) Keys({kEnter});
    SetSequencer(f.screen, f.settings, index_);
    // A key left over would be read by the next case, as the terminal is shared.
    EXPECT_EQ(f.terminal->keys_left(), 0u);
    EXPECT_EQ(f.settings.historyseq, c.historyseq);
    EXPECT_EQ(f.settings.lastlogin, c.lastlogin);
    EXPECT_EQ(NewFlags(), c.new_flags);
  }
}

TEST_F(StatusBoxTest, SequencerBoxShowsEachDate) {
  // The box is drawn again after every key; the screen keeps what the last
  // drawing showed, so each step is read after the call that ends on it.
  struct Step {
    std::vector<KeyRecord> keys;
    const char* field;
  } steps[] = {
      {{kEsc}, "1995/06/10 12:34"},
      {{kUp, kEsc}, "1995/06/01 08:05"},
      {{kUp, kDown, kEsc}, "1995/06/10 12:34"},
  };
  for (const Step& s : steps) {
    // Each step ends with ESC, which leaves both dates alone, so the steps need no reset between
    // them.
    Keys(s.keys);
    SetSequencer(f.screen, f.settings, index_);
    EXPECT_EQ(Field(), s.field);
    EXPECT_EQ(f.Text(31, 11, 18), Utf8(u8"シーケンサの設定  "));  // box 18 wide
  }
}

// A typing slip is no fault of a log: the wrong date is named in a message
// and the box asks again with the text as typed, which can be mended and
// accepted, or left with ESC. (The script runs out where a step is read
// from the screen.)
TEST_F(StatusBoxTest, ADateThatDoesNotReadIsAskedForAgain) {
  const uint32_t history = f.settings.historyseq, last = f.settings.lastlogin;
  auto screen_text = [&] {
    std::string all;
    for (int row = 0; row < 25; ++row) all += f.Row(row) + "\n";
    return all;
  };
  for (const char* typed : {"95/13/01 00:00", "95/06/10 25:00", "tomorrow", "95/06/10"}) {
    SCOPED_TRACE(typed);
    auto type_wrong_date = [&] {
      Keys({kClear});
      f.terminal->AddText(typed);
      Keys({kEnter});
    };
    type_wrong_date();
    EXPECT_THROW(SetSequencer(f.screen, f.settings, index_), platform::ScriptExhausted);
    EXPECT_NE(screen_text().find(Utf8(u8"日付が正しくありません")), std::string::npos)
        << screen_text();

    f.screen.state.cells.Clear();  // the menu the box opens over, here blank
    type_wrong_date();
    f.terminal->AddChar('x');
    EXPECT_THROW(SetSequencer(f.screen, f.settings, index_), platform::ScriptExhausted);
    EXPECT_EQ(Field().substr(0, std::string(typed).size()), typed);
    EXPECT_EQ(f.settings.lastlogin, last);
    // The message is gone with its key: nothing of it is left around the
    // box that asks again.
    for (int row = 8; row < 16; ++row) {
      EXPECT_EQ(f.Text(0, row, 29), std::string(29, ' ')) << row << "\n" << screen_text();
      EXPECT_EQ(f.Text(51, row, 29), std::string(29, ' ')) << row << "\n" << screen_text();
    }

    type_wrong_date();
    f.terminal->AddChar('x');
    Keys({kClear});
    f.terminal->AddText("95/06/06 00:00");
    Keys({kEnter});
    SetSequencer(f.screen, f.settings, index_);
    EXPECT_EQ(f.terminal->keys_left(), 0u);
    EXPECT_EQ(f.settings.historyseq, last);
    EXPECT_EQ(f.settings.lastlogin, Packed(1995, 6, 6, 0, 0, 0));

    f.settings.historyseq = history;
    f.settings.lastlogin = last;
    type_wrong_date();
    f.terminal->AddChar('x');
    Keys({kEsc});
    SetSequencer(f.screen, f.settings, index_);
    EXPECT_EQ(f.terminal->keys_left(), 0u);
    EXPECT_EQ(f.settings.historyseq, history);
    EXPECT_EQ(f.settings.lastlogin, last);
  }
}

}  // namespace
}  // namespace tavi
