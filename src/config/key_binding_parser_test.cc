/*
 * Checks what the two binding tables hold after the defaults alone, after a configuration with
 * `key_` lines, and after lines whose tokens are rejected. The first test fills a KeyBindings
 * directly. The others put text in a TestConfig and run ResetSettings, so the lines act on top of
 * the defaults and in file order. The assertions then read single entries by character byte or
 * extended key number, often in both contexts, to show that a line changed one table and left the
 * other alone.
 */
#include "config/key_binding_parser.h"

#include <gtest/gtest.h>

#include "config/key_table.h"
#include "testing/test_config.h"

namespace tavi {
namespace {

// The unsigned parameter keeps bytes from 0x80 up as indexes 128 to 255; a signed char holding
// 0xCA would index before the array.
Command Char(const BindingTable& t, unsigned char c) { return t.characters[c]; }

TEST(KeyBindingTest, DefaultsOfBothContexts) {
  KeyBindings b;
  SetDefaultBindings(b);
  EXPECT_EQ(CommandNames().size(), 45u);
  EXPECT_EQ(Char(b.command, '/'), Command::search);
  for (unsigned char c : {0x46, 0x66, 0xCA}) EXPECT_EQ(Char(b.command, c), Command::searchnext);
  EXPECT_EQ(Char(b.command, '\r'), Command::enter);
  EXPECT_EQ(b.command.extended[kIns], Command::enter);
  EXPECT_EQ(Char(b.command, '\t'), Command::new_f);
  EXPECT_EQ(Char(b.command, 0x03), Command::new_f);
  EXPECT_EQ(Char(b.command, '\\'), Command::top);
  EXPECT_EQ(Char(b.command, 0xC3), Command::write);
  EXPECT_EQ(Char(b.command, 0x08), Command::backward);
  EXPECT_EQ(b.command.extended[kHome], Command::unbound);
  EXPECT_EQ(b.command.extended[kClr], Command::unbound);
  EXPECT_EQ(Char(b.command, 'y'), Command::unbound);
  // "q" leaves, as ESC does; CTRL+C keeps new_f.
  EXPECT_EQ(Char(b.command, 'q'), Command::escape);
  EXPECT_EQ(Char(b.command, 'Q'), Command::unbound);
  EXPECT_EQ(Char(b.answer, 'q'), Command::unbound);
  EXPECT_EQ(Char(b.answer, 0xDD), Command::yes);
  EXPECT_EQ(Char(b.answer, ' '), Command::no);
  EXPECT_EQ(Char(b.answer, 0x08), Command::hesitate);
  EXPECT_EQ(b.answer.extended[kHelp], Command::help);
  EXPECT_EQ(b.answer.extended[kDel], Command::no);
}

TEST(KeyBindingTest, KeyLinesRebind) {
  TestConfig t(
      "key_forward SPACE  ROLLUP ^F\n"
      "key_foward z\n"
      "key_yes j\n"
      "key_help CLR\n"
      "key_restobasex r\n"
      "key_save \xBB\n"
      "key_top ^ ^[ ^_ ^@ ^a\n"
      "key_nothing x\n"
      "key_write\n"
      "key_up ↑ HOME\n"
      "key_save q\n"
      "key_search HOME\n"
      "key_searchnext N\n"
      "key_searchnex ^N\n");
  // The defaults go in before the lines are read, so an entry no line names still shows its
  // default, as 'j' in the command table does.
  ResetSettings(t.reading);
  const KeyBindings& b = t.settings.bindings;
  EXPECT_EQ(b.command.extended[kRollUp], Command::forward);
  EXPECT_EQ(Char(b.command, 0x06), Command::forward);
  EXPECT_EQ(Char(b.command, '\t'), Command::new_f);  // other keys keep new_f
  EXPECT_EQ(Char(b.command, 'z'), Command::forward);
  EXPECT_EQ(Char(b.answer, 'j'), Command::yes);
  EXPECT_EQ(Char(b.command, 'j'), Command::jmp);
  EXPECT_EQ(b.command.extended[kClr], Command::help);
  // "restobasex" is cut to its first nine characters, "restobase", and so finds the command.
  EXPECT_EQ(Char(b.command, 'r'), Command::restobase);
  EXPECT_EQ(Char(b.command, 0xBB), Command::save);
  EXPECT_EQ(Char(b.command, '^'), Command::top);
  // A caret and a character give the character's low five bits: '[' is 0x5B and gives 0x1B, 'a' is
  // 0x61 and gives 0x01. A caret alone stands for itself.
  EXPECT_EQ(Char(b.command, 0x1B), Command::top);
  EXPECT_EQ(Char(b.command, 0x1F), Command::top);
  EXPECT_EQ(Char(b.command, 0x00), Command::top);
  EXPECT_EQ(Char(b.command, 0x01), Command::top);
  EXPECT_EQ(Char(b.command, 'x'), Command::exec);
  EXPECT_EQ(b.command.extended[kUp], Command::up);
  EXPECT_EQ(Char(b.command, 'q'), Command::save);  // a key_ line wins over "q"
  // Two lines name HOME, `key_up` and later `key_search`; the later one holds.
  EXPECT_EQ(b.command.extended[kHome], Command::search);
  // The two search commands bind in the command context, not as answers.
  EXPECT_EQ(b.answer.extended[kHome], Command::unbound);
  EXPECT_EQ(Char(b.command, 'N'), Command::searchnext);
  EXPECT_EQ(Char(b.command, 0x0E), Command::searchnext);
  EXPECT_EQ(Char(b.answer, 'N'), Command::no);
}

TEST(KeyBindingTest, BadTokensAndTheirTwoRoutes) {
  struct Case {
    std::string line, message;
  } cases[] = {
      {"key_write w F1", "キーカスタマイズが変です。(key_write → 'F1')"},
      {"key_top ^1", "キーカスタマイズが変です。(key_top → '^1')"},
      {"key_top ^abc", "/tavi/tavi.cfg 行 2: キーカスタマイズが変です。(key_top → '^abc')"},
      {"key_top rolldown", "キーカスタマイズが変です。(key_top → 'rolldown')"},
  };
  // The comment line put in front makes the tested line number 2, the number expected in the one
  // message that carries a position.
  for (const auto& c : cases) {
    TestConfig t("; first\n" + c.line + "\n");
    EXPECT_EQ(ExitMessageOf([&] { ResetSettings(t.reading); }), c.message) << c.line;
  }
}

}  // namespace
}  // namespace tavi
