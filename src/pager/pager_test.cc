/*
 * Runs both forms of the pager, Pager and PromptPager, on a simulated 25-row screen and checks the
 * rows, attributes, marks and results they leave. Each test fills the buffer, queues its keys and
 * only then runs the pager, which reads them in order; a script that runs dry while a key is
 * awaited throws ScriptExhausted. Where the pager is expected to stay, a closing ESC therefore
 * ends the run, or an answer key in the prompt form. Two tests drive PagerView directly, to look
 * at the screen between moves.
 */
#include "pager/pager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/key_bindings.h"
#include "pager/encoded_block.h"
#include "pager/pager_view.h"
#include "screen/screen.h"
#include "testing/pager_fixture.h"

namespace tavi {
namespace {

using platform::kShiftBit;
using platform::ScriptExhausted;

// L = 24 on the fixture's 25 rows.
constexpr int kGuideRow = 24;

struct PagerTest : ::testing::Test {
  // Blocks until a key makes the pager return, so the keys must be queued first.
  Command Run() { return Pager(f.screen.screen, f.buffer, f.common_command); }
  Answer Ask(std::string_view question = "Question? [ret] [esc]") {
    return PromptPager(f.screen.screen, f.buffer, question, f.common_command);
  }
  // The five columns of the scroll marks.
  std::string Marks() { return f.Text(0, kGuideRow, 5); }
  PagerFixture f;
};

TEST_F(PagerTest, FullDrawShowsHeaderBodyGuideAndMarks) {
  f.Fill(2, 40);
  f.buffer.text_attribute = 0xFF41;
  f.keys().AddChar(0x1B);
  EXPECT_EQ(Run(), Command::escape);
  EXPECT_EQ(f.Row(0), "head 0");
  EXPECT_EQ(f.Row(1), "head 1");
  EXPECT_EQ(f.Row(2), "line 0");
  EXPECT_EQ(f.Row(23), "line 21");
  // An arrow is two columns wide, so one arrow and three blanks fill the five columns read.
  EXPECT_EQ(Marks(), Utf8(u8"↓   "));
  EXPECT_EQ(f.Text(6, kGuideRow, 3), "   ");
  EXPECT_EQ(f.Text(12, kGuideRow, static_cast<int>(kPagerGuide.size())), kPagerGuide);
  EXPECT_EQ(f.Attribute(12, kGuideRow), f.screen.settings.key);
  EXPECT_EQ(f.Attribute(0, kGuideRow), kPagerMarkAttribute);
  EXPECT_EQ(f.Attribute(6, kGuideRow), kPagerMarkAttribute);
  EXPECT_EQ(f.Attribute(0, 0), 0xFF41);
  EXPECT_EQ(f.Attribute(0, 2), 0xFF41);
}

// Twelve lines on 24 rows leave nothing to scroll, and a forward or backward command that cannot
// move a single line is returned to the caller.
TEST_F(PagerTest, TextThatFitsHasNoMarksAndReturnsForwardAndBackwardAtOnce) {
  for (Command expected : {Command::forward, Command::backward, Command::new_f, Command::new_b}) {
    f.Fill(2, 10);
    switch (expected) {
      case Command::forward: f.keys().AddChar(' '); break;
      case Command::backward: f.keys().AddChar(0x08); break;
      case Command::new_f: f.keys().AddExtended(kRollUp); break;
      default: f.keys().AddExtended(kRollDown); break;
    }
    EXPECT_EQ(Run(), expected);
    EXPECT_EQ(Marks(), "     ");
    EXPECT_EQ(f.Row(11), "line 9");
  }
}

TEST_F(PagerTest, BodyOfExactlyOnePageHasNoDownMark) {
  struct Case {
    int body;
    bool more;
  } cases[] = {{20, false}, {21, false}, {22, true}};  // a page is L - H = 21 lines
  for (const Case& c : cases) {
    // Three header lines leave 21 body rows. With 22 body lines the space scrolls the one line
    // left and the ESC ends the run; with 20 or 21 the space itself returns.
    f.Fill(3, c.body);
    f.keys().AddChar(' ');
    f.keys().AddChar(0x1B);
    Command result = Run();
    EXPECT_EQ(result, c.more ? Command::escape : Command::forward) << c.body;
    if (!c.more) {
      EXPECT_EQ(Marks(), "     ") << c.body;
      EXPECT_EQ(f.keys().keys_left(), 1u);
      // The ESC was not reached in this case; it is taken out so that the next case does not start
      // with it.
      f.keys().ReadKey(-1);
    }
  }
}

TEST_F(PagerTest, ForwardOnTheLastPageReturnsAndAPageThatReachesTheEndDoesNot) {
  f.Fill(2, 30);  // T = 32: the last page is at offset 8
  // The first space asks for 19 lines but gets only the 8 that are left; having moved at all, it
  // does not return. The second moves nothing and does.
  f.keys().AddChar(' ');
  f.keys().AddChar(' ');
  EXPECT_EQ(Run(), Command::forward);
  EXPECT_EQ(f.keys().keys_left(), 0u);  // the first press only scrolled
  EXPECT_EQ(f.Row(2), "line 8");
  EXPECT_EQ(f.Row(23), "line 29");
  EXPECT_EQ(Marks(), Utf8(u8"   ↑"));
}

// The screen is presented between steps, 18 times for 19 lines; with the two key reads that makes
// the 20 expected at least.
TEST_F(PagerTest, SmoothPageScrollsAPageLessThreeLinesAndShowsEachStep) {
  f.Fill(2, 100);
  f.keys().AddChar(' ');
  f.keys().AddChar(0x1B);
  EXPECT_EQ(Run(), Command::escape);
  // 22 body rows: 19 lines, each shown as it scrolls, and the keys' two.
  EXPECT_GE(f.keys().present_count(), 20);
  EXPECT_EQ(f.Row(2), "line 19");
  EXPECT_EQ(f.Row(23), "line 40");
  EXPECT_EQ(Marks(), Utf8(u8"↓ ↑"));

  // The new run starts from the top again: the space goes to offset 19, the first backward returns
  // to 0, and the second cannot move.
  f.keys().AddChar(' ');
  f.keys().AddChar(0x08);  // backward: back to the top
  f.keys().AddChar(0x08);  // backward at the top: returned
  EXPECT_EQ(Run(), Command::backward);
  EXPECT_EQ(f.keys().keys_left(), 0u);
  EXPECT_EQ(f.Row(2), "line 0");
}

// Held SHIFT keeps the scroll going past its 19 lines to the last offset, 102 - 2 - 22 = 78. That
// press has moved the text, so only the next one returns.
TEST_F(PagerTest, ShiftWithForwardRunsToTheEndBeforeTheNextPressReturns) {
  f.Fill(2, 100);
  f.keys().AddChar(' ', kShiftBit);
  f.keys().AddChar(0x1B);
  EXPECT_EQ(Run(), Command::escape);
  EXPECT_EQ(f.Row(2), "line 78");
  EXPECT_EQ(f.Row(23), "line 99");
  EXPECT_EQ(Marks(), Utf8(u8"   ↑"));

  f.keys().AddChar(' ', kShiftBit);
  f.keys().AddChar(' ');
  EXPECT_EQ(Run(), Command::forward);
  EXPECT_EQ(f.keys().keys_left(), 0u);
  EXPECT_EQ(f.Row(23), "line 99");
}

TEST_F(PagerTest, LinesAndPagesWithAndWithoutShift) {
  const platform::KeyRecord down{kDown, 0x7F, 0}, up{kUp, 0x7F, 0};
  const platform::KeyRecord right{kRight, 0x7F, 0}, left{kLeft, 0x7F, 0};
  // The same key with SHIFT down; the key code is kept and only the shift state changes.
  auto shifted = [](platform::KeyRecord k) { return platform::KeyRecord{k.extended, 0x7F, kShiftBit}; };
  struct Case {
    const char* name;
    std::vector<platform::KeyRecord> keys;
    std::string first_body_row;
  } cases[] = {
      {"down twice", {down, down}, "line 2"},
      {"down and up", {down, down, up}, "line 1"},
      {"up at the top", {up}, "line 0"},
      {"down with shift to the end", {shifted(down)}, "line 78"},
      {"up with shift to the top", {shifted(down), up, shifted(up)}, "line 0"},
      {"page down", {right}, "line 22"},
      {"page down stops at the last page", {right, right, right, right, right}, "line 78"},
      {"page up", {right, right, left}, "line 22"},
      {"page up stops at the top", {right, left, left}, "line 0"},
      {"last page", {shifted(right)}, "line 78"},
      {"first page", {right, right, shifted(left)}, "line 0"},
  };
  // A page is the full 22 body rows here, without the overlap of a smooth page: five page downs go
  // to 22, 44, 66 and 78, where the fifth changes nothing. Unlike forward and backward, these keys
  // do not leave the pager at either end, so the ESC is what returns in each case.
  for (const Case& c : cases) {
    f.Fill(2, 100);  // T = 102: the last page is at offset 78
    for (const auto& k : c.keys) f.keys().AddKey(k);
    f.keys().AddChar(0x1B);
    EXPECT_EQ(Run(), Command::escape) << c.name;
    EXPECT_EQ(f.Row(2), c.first_body_row) << c.name;
    EXPECT_EQ(f.Row(0), "head 0") << c.name;
  }
}

TEST_F(PagerTest, LineScrollMovesTheBodyAndDrawsOneNewLine) {
  f.Fill(2, 40);
  // The view is used without the pager's key loop, so that single steps can be checked. The full
  // draw has to come first, since it sets the rows that a scroll moves.
  PagerView view(f.screen.screen, f.buffer, kPagerGuide, false);
  view.FullDraw();
  // Marks outside the text: a moved area carries them, a redraw would not.
  PutText(f.screen.screen, 79, 10, "*");
  // This one is on a header row, outside the area that scrolls.
  PutText(f.screen.screen, 79, 1, "#");
  ASSERT_TRUE(view.ScrollLine(ScrollDirection::kDown));
  // The star went up from row 10 with the body; a full draw would have cleared it.
  EXPECT_EQ(f.Text(79, 9, 1), "*");
  EXPECT_EQ(f.Text(79, 1, 1), "#");  // the header stays
  EXPECT_EQ(f.Row(2), "line 1");
  EXPECT_EQ(f.Row(23), "line 22");
  EXPECT_EQ(Marks(), Utf8(u8"↓ ↑"));
  ASSERT_TRUE(view.ScrollLine(ScrollDirection::kUp));
  // Scrolling back brings the star to its old row, so this direction moves the rows too.
  EXPECT_EQ(f.Text(79, 10, 1), "*");
  EXPECT_EQ(f.Row(2), "line 0");
  EXPECT_EQ(Marks(), Utf8(u8"↓   "));
  // At offset 0 there is nothing above, and the call reports it instead of moving.
  EXPECT_FALSE(view.ScrollLine(ScrollDirection::kUp));
}

TEST_F(PagerTest, CodecolorOnlyForCompleteNoticesWhenTheTextHasABlock) {
  using K = EncodedBlockKind;
  // The same notices are drawn for each kind: with kNone they are ordinary text, with either block
  // kind both complete notices are coloured, whichever kind the buffer has.
  for (K kind : {K::kNone, K::kUuencode, K::kIsh}) {
    f.Fill(2, 6);
    f.buffer.SetLine(3, CompleteBlockNotice(K::kUuencode));
    f.buffer.SetLine(4, CompleteBlockNotice(K::kIsh));
    f.buffer.SetLine(5, IncompleteBlockNotice(K::kUuencode));
    f.buffer.SetLine(6, IncompleteBlockNotice(K::kIsh));
    // One trailing blank is enough to make the line ordinary text: a notice has to match as a
    // whole.
    f.buffer.SetLine(7, std::string(CompleteBlockNotice(K::kUuencode)) + " ");
    f.buffer.block.kind = kind;
    f.keys().AddChar(0x1B);
    Run();
    uint16_t notice = kind == K::kNone ? f.buffer.text_attribute : f.screen.settings.codecolor;
    EXPECT_EQ(f.Attribute(0, 3), notice) << static_cast<int>(kind);
    EXPECT_EQ(f.Attribute(0, 4), notice) << static_cast<int>(kind);
    // Nothing is scrolled, so buffer line and screen row are the same number. Rows 5 and 6 hold
    // the incomplete notices, row 7 the one with the blank.
    for (int row : {2, 5, 6, 7}) EXPECT_EQ(f.Attribute(0, row), f.buffer.text_attribute) << row;
    EXPECT_EQ(f.Row(3), Utf8(u8"* uu encode されたファイルがあります *"));
    EXPECT_EQ(f.Text(6, kGuideRow, 3), kind == K::kNone ? "   " : "[_]");
  }
  // With equal colours the checks above would pass without telling anything.
  EXPECT_NE(f.screen.settings.codecolor, f.buffer.text_attribute);
}

TEST_F(PagerTest, CapturedControlBytesAreShownNotObeyedAtEitherSpeed) {
  // Control pictures have no Shift-JIS form: kept out of the macros, whose
  // text is a narrow literal.
  const std::string shown = Utf8(u8"esc␛[2J␛[1;1Hhome␈␇ end");
  // The two settings draw through different calls, PutText and ConsoleLine, and both have to show
  // control bytes as pictures.
  for (bool highspeed : {true, false}) {
    f.screen.settings.highspeed = highspeed;
    f.Fill(2, 40);
    f.buffer.text_attribute = 0xFF41;
    // If obeyed, these would clear the screen and write "home" over the first header row, which is
    // why row 0 is checked as well.
    f.buffer.SetLine(2, "esc\x1b[2J\x1b[1;1Hhome\b\x07 end");
    f.keys().AddChar(0x1B);
    Run();
    EXPECT_EQ(f.Row(0), "head 0") << highspeed;
    EXPECT_EQ(f.Row(2), shown) << highspeed;
    EXPECT_EQ(f.Row(3), "line 1") << highspeed;
  }
}

TEST_F(PagerTest, HighspeedOffWritesThroughTheConsoleWithoutAttributes) {
  f.screen.settings.highspeed = false;
  f.Fill(2, 40);
  f.buffer.text_attribute = 0xFF41;
  f.buffer.block.kind = EncodedBlockKind::kUuencode;
  f.buffer.SetLine(4, CompleteBlockNotice(EncodedBlockKind::kUuencode));
  // The tab runs to column 8, "here " to 13, and 67 more make 80. The line fills its row to the
  // last column and must not spill onto the guide line below.
  f.buffer.SetLine(23, "tab\there " + std::string(67, 'w'));  // 80 columns on row 23
  f.keys().AddExtended(kDown);
  f.keys().AddChar(0x1B);
  EXPECT_EQ(Run(), Command::escape);
  // After one line down, row 3 holds the complete notice; it gets no colour either, although the
  // buffer has a block.
  for (int row : {0, 2, 3, 22}) EXPECT_EQ(f.Attribute(0, row), kClearedAttribute) << row;
  EXPECT_EQ(f.Row(0), "head 0");
  EXPECT_EQ(f.Row(2), "line 1");
  EXPECT_EQ(f.Row(22), "tab     here " + std::string(67, 'w'));
  EXPECT_EQ(f.Row(23), "line 22");  // the line scrolled in
  EXPECT_EQ(f.Attribute(0, 23), kClearedAttribute);
  // The guide line and its marks keep their colours.
  EXPECT_EQ(f.Attribute(12, kGuideRow), f.screen.settings.key);
  EXPECT_EQ(Marks(), Utf8(u8"↓ ↑"));
  EXPECT_EQ(f.Text(6, kGuideRow, 3), "[_]");
}

TEST_F(PagerTest, HelpShowsTheViewTopicThenTheTextAgain) {
  f.screen.env.AddFile("/tavi/tavi.hlp", "@index\r\nLIST HELP\r\n@view\r\nPAGER HELP\r\n");
  f.Fill(2, 40);
  f.keys().AddExtended(kHelp);
  // The script ends while the help box waits for a key, which leaves the box on the screen to be
  // looked at.
  EXPECT_THROW(Run(), ScriptExhausted);  // waiting in the help box
  bool shown = false;
  for (int row = 0; row < kGuideRow; ++row) shown |= f.Row(row).find("PAGER HELP") != std::string::npos;
  EXPECT_TRUE(shown);

  f.keys().AddExtended(kHelp);
  f.keys().AddChar(' ');  // closes the help
  f.keys().AddChar(0x1B);
  EXPECT_EQ(Run(), Command::escape);
  // Both topics contain "HELP", so no rest of either may be left.
  for (int row = 0; row < kGuideRow; ++row) EXPECT_EQ(f.Row(row).find("HELP"), std::string::npos);
  EXPECT_EQ(f.Row(10), "line 8");
  EXPECT_TRUE(f.handed_on.empty());
}

TEST_F(PagerTest, CommandTableHandsOnOrReturns) {
  // A reference into the live settings, so the two characters bound below take effect in the runs
  // that follow.
  BindingTable& table = f.screen.settings.bindings.command;
  table.characters['Q'] = static_cast<Command>(6);
  table.characters['q'] = Command::yes;  // a code above 41
  struct Case {
    uint8_t key;
    Command command;
    bool handed_on;
  } cases[] = {
      {'e', Command::edit, true},      {'x', Command::exec, true},
      {'h', Command::handle, true},    {'m', Command::chgmemo, true},
      {'?', Command::setseq, true},    {'z', Command::unbound, true},
      {0xFF, Command::saver, true},    {'Q', static_cast<Command>(6), true},
      {'!', Command::status, true},    {'q', Command::yes, true},
      {0x1B, Command::escape, false},  {'\r', Command::enter, false},
      {'w', Command::write, false},    {'r', Command::send, false},
      {'7', Command::jmp, false},      {'_', Command::decode, false},
      {'\\', Command::top, false},     {'p', Command::profile, false},
      {'k', Command::delete_, false},  {'b', Command::bmail, false},
      {'L', Command::L, false},        {'i', Command::index, false},
      {'*', Command::finalres, false}, {'%', Command::close, false},
  };
  for (const Case& c : cases) {
    f.Fill(2, 40);
    // The record of commands handed on grows from run to run, and each case compares the whole of
    // it.
    f.handed_on.clear();
    f.keys().AddChar(c.key);
    f.keys().AddChar(0x1B);
    Command result = Run();
    // After a command that is handed on, the pager stays and the ESC ends the run. A command that
    // is returned leaves the ESC unread, so it is taken out below.
    if (c.handed_on) {
      EXPECT_EQ(result, Command::escape) << c.key;
      EXPECT_EQ(f.handed_on, std::vector<Command>{c.command}) << c.key;
    } else {
      EXPECT_EQ(result, c.command) << c.key;
      EXPECT_TRUE(f.handed_on.empty()) << c.key;
      f.keys().ReadKey(-1);
    }
  }
}

TEST_F(PagerTest, AfterAHandedOnCommandTheScreenIsDrawnAgainWithTheLastRowReadAgain) {
  f.Fill(2, 100);
  // The handler spoils a body row and changes the number of rows with no resize key queued, so
  // only a full draw that reads the last row again can put both right.
  f.common_command = [this](Command) {
    PutText(f.screen.screen, 0, 5, "drawn over by the handler");
    f.keys().SetRows(30);
  };
  f.keys().AddExtended(kRight);  // offset 22
  f.keys().AddChar('e');
  f.keys().AddChar(0x1B);
  EXPECT_EQ(Run(), Command::escape);
  EXPECT_EQ(f.Row(5), "line 25");
  EXPECT_EQ(f.Row(28), "line 48");  // L = 29 now
  EXPECT_EQ(f.Text(12, 29, static_cast<int>(kPagerGuide.size())), kPagerGuide);
}

// A resize while the pager waits draws it at once at the new size, at the
// same place in the text; in the prompt form as well, where it is no answer.
TEST_F(PagerTest, AResizeDrawsThePagerAtOnceAtTheNewSize) {
  f.Fill(2, 100);
  f.keys().AddExtended(kRight);  // offset 22
  // Two resizes in a row, larger and then smaller; the last one decides what is left on the
  // screen.
  f.keys().AddResize(30);
  f.keys().AddResize(20);
  f.keys().AddChar(0x1B);
  EXPECT_EQ(Run(), Command::escape);
  EXPECT_EQ(f.keys().presented_rows(), 20);
  EXPECT_EQ(f.Row(2), "line 22");
  EXPECT_EQ(f.Row(18), "line 38");  // L = 19
  EXPECT_EQ(f.Text(12, 19, static_cast<int>(kPagerGuide.size())), kPagerGuide);

  // The resize comes before the answer, so a prompt that took it for a key would not get as far as
  // the 'y'.
  f.keys().AddResize(30);
  f.keys().AddChar('y');
  EXPECT_EQ(Ask(), Answer::yes);
  EXPECT_EQ(f.keys().presented_rows(), 30);
  EXPECT_EQ(f.Row(28), "line 26");
  // The pager drew itself on each resize: none went to the common commands.
  EXPECT_TRUE(f.handed_on.empty());
}

TEST_F(PagerTest, TheLastScreenStaysFullWhenTheScreenGrows) {
  f.Fill(2, 30);  // T = 32
  PagerView view(f.screen.screen, f.buffer, kPagerGuide, false);
  view.FullDraw();
  view.LastPage();
  // 32 lines less 2 header lines and 22 body rows.
  EXPECT_EQ(view.offset(), 8);
  struct Case {
    int rows, offset;
    std::string up_mark;
  } cases[] = {{30, 3, Utf8(u8"↑")}, {33, 0, "  "}};  // L = 29, then L = 32 = T
  for (const Case& c : cases) {
    f.keys().SetRows(c.rows);
    view.FullDraw();
    EXPECT_EQ(view.offset(), c.offset) << c.rows;
    EXPECT_EQ(f.Row(c.rows - 2), "line 29") << c.rows;
    EXPECT_EQ(f.Text(3, c.rows - 1, 2), c.up_mark) << c.rows;
  }
}

TEST_F(PagerTest, AHeaderTallerThanTheScreenStillLetsTheTextBeReadToItsEnd) {
  f.Fill(30, 50);  // one body row is left on 25 rows
  // A page is one line here: 49 spaces reach the last line and the fiftieth, with nothing left to
  // scroll, returns.
  for (int i = 0; i < 50; ++i) f.keys().AddChar(' ');
  EXPECT_EQ(Run(), Command::forward);
  EXPECT_EQ(f.keys().keys_left(), 0u);
  EXPECT_EQ(f.Row(22), "head 22");
  EXPECT_EQ(f.Row(23), "line 49");
}

TEST_F(PagerTest, PromptTakesAnswersFirst) {
  struct Case {
    platform::KeyRecord key;
    Answer answer;
  } cases[] = {
      {{0, '\r', 0}, Answer::yes},      {{0, 'y', 0}, Answer::yes},
      {{0, 0x1B, 0}, Answer::no},       {{0, ' ', 0}, Answer::no},
      {{0, 0x08, 0}, Answer::hesitate}, {{0, 'u', 0}, Answer::encode},
      {{kHelp, 0x7F, 0}, Answer::help},
  };
  // Space, backspace and help would page or open the help box in the plain pager; here they are
  // answers and reach no common command.
  for (const Case& c : cases) {
    f.Fill(3, 40);
    f.keys().AddKey(c.key);
    EXPECT_EQ(Ask(), c.answer) << int{c.key.character};
    EXPECT_TRUE(f.handed_on.empty());
  }
}

TEST_F(PagerTest, PromptScrollsWithEveryOtherKeyAndHandsOnTheRest) {
  f.Fill(3, 100);  // 21 body rows; the last page is at offset 79
  // Both values are set only to show that the prompt form replaces them.
  f.buffer.text_attribute = 0xFF41;
  f.buffer.block.kind = EncodedBlockKind::kUuencode;
  f.keys().AddExtended(kDown);
  f.keys().AddExtended(kDown);
  f.keys().AddExtended(kRollUp);  // new_f: a page down
  f.keys().AddExtended(kRight);
  f.keys().AddChar('e');
  f.keys().AddChar('w');
  f.keys().AddChar('5');
  f.keys().AddChar('y');
  EXPECT_EQ(Ask("Delete it? [ret] [esc]"), Answer::yes);
  // 'w' and '5' do not end the prompt as write and jmp end the plain pager; they go to the common
  // commands, in the order typed.
  EXPECT_EQ(f.handed_on, (std::vector<Command>{Command::edit, Command::write, Command::jmp}));
  // Two lines down and two pages of 21: 2 + 21 + 21 = 44.
  EXPECT_EQ(f.Row(3), "line 44");
  EXPECT_EQ(f.Text(12, kGuideRow, 22), "Delete it? [ret] [esc]");
  EXPECT_EQ(f.Attribute(12, kGuideRow), f.screen.settings.key);
  // The prompt form's own attribute, and no block mark.
  EXPECT_EQ(f.buffer.text_attribute, kResponseTextAttribute);
  EXPECT_EQ(f.Attribute(0, 3), kResponseTextAttribute);
  EXPECT_EQ(f.Text(6, kGuideRow, 3), "   ");

  f.keys().AddExtended(kRight, kShiftBit);
  f.keys().AddChar('n');
  EXPECT_EQ(Ask(), Answer::no);
  EXPECT_EQ(f.Row(23), "line 99");
  f.keys().AddExtended(kRight);
  f.keys().AddExtended(kLeft, kShiftBit);
  f.keys().AddChar(0x08);  // backward is hesitate here, never a page up
  EXPECT_EQ(Ask(), Answer::hesitate);
  EXPECT_EQ(f.Row(3), "line 0");
}

TEST_F(PagerTest, PromptShowsTheNoticeOfABlockInTheTextColour) {
  f.Fill(3, 4);
  f.buffer.SetLine(4, CompleteBlockNotice(EncodedBlockKind::kIsh));
  f.buffer.block.kind = EncodedBlockKind::kIsh;
  f.keys().AddChar('y');
  Ask();
  // Row 4 holds the notice. The kind is cleared before the lines are drawn, so it is coloured as
  // ordinary text.
  EXPECT_EQ(f.Attribute(0, 4), kResponseTextAttribute);
  // The kind is cleared in the caller's buffer itself, not just for the drawing.
  EXPECT_EQ(f.buffer.block.kind, EncodedBlockKind::kNone);
}

}  // namespace
}  // namespace tavi
