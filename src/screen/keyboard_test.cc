#include "screen/keyboard.h"

#include <gtest/gtest.h>

#include "config/key_binding_parser.h"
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
