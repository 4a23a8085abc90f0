#include "screen/keyboard.h"

#include <gtest/gtest.h>

#include "config/key_binding_parser.h"
#include "screen/popups.h"
#include "testing/screen_fixture.h"

namespace tavi {
namespace {

using platform::KeyRecord;

struct KeyboardTest : ::testing::Test {
  KeyboardTest() {
    SetDefaultBindings(f.settings.bindings);
    f.settings.savertime = 0;
  }
  ScreenFixture f;
};

KeyRecord Char(uint8_t c) { return {0, c, 0}; }
KeyRecord Ext(uint8_t n) { return {n, 0x7F, 0}; }

TEST_F(KeyboardTest, MapCommand) {
  f.settings.bindings.command.extended[kClr] = Command::top;
  struct Case {
    KeyRecord key;
    Command command;
    std::string jump;
  } cases[] = {
      {Char('7'), Command::jmp, "7"},
      {Char('0'), Command::jmp, "0"},
      {Char('!'), Command::status, ""},
      {Char(0xFF), Command::saver, "0"},  // the saver request leaves the buffer alone
      {Char(0x1B), Command::escape, ""},
      {Char('w'), Command::write, ""},
      {Char(0xC3), Command::write, ""},   // the kana on the W key
      {Char(0xB0), Command::unbound, ""},  // an unbound kana key
      {Ext(kUp), Command::up, ""},
      {Ext(kClr), Command::top, ""},      // CLR looks up entry 12
      {Ext(13), Command::unbound, ""},
  };
  f.state.jump = "0";
  for (const Case& c : cases) {
    if (c.command == Command::saver) f.state.jump = "0";
    EXPECT_EQ(MapCommand(f.screen, c.key), c.command)
        << int(c.key.character) << "/" << int(c.key.extended);
    EXPECT_EQ(f.state.jump, c.jump) << int(c.key.character);
  }
}

TEST_F(KeyboardTest, MapAnswerHasNoSpecialKeys) {
  f.state.jump = "3";
  struct Case {
    KeyRecord key;
    Answer answer;
  } cases[] = {
      {Char('y'), Answer::yes},       {Char('N'), Answer::no},     {Char(0x1B), Answer::no},
      {Char(0x08), Answer::hesitate}, {Char('u'), Answer::encode}, {Ext(kHelp), Answer::help},
      {Ext(kIns), Answer::yes},       {Char('5'), Answer::none},   {Char('!'), Answer::none},
      {Ext(kClr), Answer::none},      {Char('w'), Answer::none},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MapAnswer(f.screen, c.key), c.answer) << int(c.key.character);
  EXPECT_EQ(f.state.jump, "3");
}

TEST_F(KeyboardTest, ReadAnswerAsksAgainUntilAnAnswer) {
  f.terminal->AddChar('5');
  f.terminal->AddChar('!');
  f.terminal->AddChar('n');
  EXPECT_EQ(ReadAnswer(f.screen), Answer::no);
  EXPECT_EQ(f.terminal->keys_left(), 0u);
}

TEST_F(KeyboardTest, TypeAheadIsDroppedAfterEachKey) {
  f.terminal->AddExtended(kDown);
  f.terminal->TypeAhead(Ext(kDown));  // the auto-repeat backlog
  f.terminal->TypeAhead(Ext(kDown));
  f.terminal->AddChar('q', platform::kShiftBit);
  EXPECT_EQ(WaitKey(f.screen), Ext(kDown));
  EXPECT_EQ(WaitKey(f.screen).character, 'q');
  EXPECT_EQ(ShiftState(f.screen), platform::kShiftBit);
}

TEST_F(KeyboardTest, WaitKeyShowsTheScreenFirst) {
  PutText(f.screen, 0, 3, "shown");
  f.terminal->AddChar('a');
  WaitKey(f.screen);
  EXPECT_EQ(f.terminal->Row(3).substr(0, 5), "shown");
}

TEST_F(KeyboardTest, SaverTimeout) {
  // Built-in blanking: the key that ends it is swallowed and the wait goes on.
  f.settings.savertime = 180;
  f.terminal->AddIdle();
  f.terminal->AddChar('x');
  f.terminal->AddChar('y');
  EXPECT_EQ(WaitKey(f.screen).character, 'y');
  EXPECT_EQ(f.terminal->blank_count(), 1);

  // With a saver program the view receives `saver`.
  f.settings.screensaver = "saver.exe";
  f.terminal->AddIdle();
  EXPECT_EQ(ReadCommand(f.screen), Command::saver);

  // savertime 0: never.
  f.settings.savertime = 0;
  f.terminal->AddIdle();
  f.terminal->AddChar('z');
  EXPECT_EQ(WaitKey(f.screen).character, 'z');
  EXPECT_EQ(f.terminal->blank_count(), 1);
}

TEST_F(KeyboardTest, KeysModeAroundChildren) {
  InstallKeys(f.screen);
  InstallKeys(f.screen);  // already installed: nothing
  EXPECT_EQ(f.terminal->resume_count(), 1);
  RestoreKeys(f.screen);
  EXPECT_TRUE(f.terminal->suspended());
  RestoreKeys(f.screen);
  EXPECT_EQ(f.terminal->suspend_count(), 1);
  InstallKeys(f.screen);
  EXPECT_FALSE(f.terminal->suspended());
}

}  // namespace
}  // namespace tavi

namespace tavi {
namespace {

// A resize is no key: ReadCommand gives `unbound` (the view then draws
// itself in full), the jump buffer keeps its digit, a confirmation asks on,
// and a plain key wait goes on waiting.
TEST_F(KeyboardTest, ResizeIsNoKey) {
  f.state.jump = "4";
  f.terminal->AddResize(30);
  EXPECT_EQ(ReadCommand(f.screen), Command::resize);
  EXPECT_EQ(f.state.jump, "4");
  EXPECT_EQ(MapAnswer(f.screen, platform::kResizeRecord), Answer::none);

  f.terminal->AddResize(25);
  f.terminal->AddChar('a');
  EXPECT_EQ(WaitKey(f.screen).character, 'a');

  // A key typed as the terminal is resized is not dropped as type-ahead.
  f.terminal->AddResize(30);
  f.terminal->TypeAhead(Char('k'));
  EXPECT_EQ(ReadCommand(f.screen), Command::resize);
  EXPECT_EQ(WaitKey(f.screen).character, 'k');

  f.terminal->AddResize(30);
  f.terminal->AddChar('y');
  EXPECT_EQ(ReadAnswer(f.screen), Answer::yes);

  // While the saver blanks the screen, a resize ends the blanking and is
  // given to the view, which draws itself at the new size.
  f.settings.savertime = 180;
  f.terminal->AddIdle();
  f.terminal->AddResize(25);
  EXPECT_EQ(WaitKeyOrResize(f.screen), platform::kResizeRecord);
  EXPECT_EQ(f.terminal->blank_count(), 1);
}

// A message box waiting for its key is drawn again, centred at the new size,
// over the screen it covered.
TEST_F(KeyboardTest, ResizeDrawsTheMessageBoxAgainWhereItBelongs) {
  PutText(f.screen, 0, 11, "under the box");
  MessageLine(f.screen, "hello");  // L = 24: the box's rows 10 to 12
  f.terminal->AddResize(40);      // L = 39: rows 18 to 20
  f.terminal->AddChar('a');
  EXPECT_EQ(WaitKey(f.screen).character, 'a');
  ASSERT_EQ(f.terminal->presented_rows(), 40);
  EXPECT_EQ(f.terminal->Text(37, 19, 5), "hello");
  EXPECT_EQ(f.terminal->Text(0, 11, 13), "under the box");  // nothing left of the box
  // Answered, the box is no longer on record: a later resize leaves the
  // screen as it is.
  PutText(f.screen, 0, 30, "drawn after");
  f.terminal->AddResize(41);
  f.terminal->AddChar('b');
  WaitKey(f.screen);
  EXPECT_EQ(f.terminal->Text(0, 30, 11), "drawn after");

  // A confirmation keeps its box through keys that are no answer.
  MessageLine(f.screen, "sure?");
  f.terminal->AddChar('q');
  f.terminal->AddResize(25);  // L = 24: row 11
  f.terminal->AddChar('y');
  EXPECT_EQ(ReadAnswer(f.screen), Answer::yes);
  EXPECT_EQ(f.terminal->Text(37, 11, 5), "sure?");
}

}  // namespace
}  // namespace tavi
