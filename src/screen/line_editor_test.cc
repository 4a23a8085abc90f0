/*
 * Feeds LineEdit queued key records and checks what it returns, the text it leaves and the cells
 * it draws. Edit queues the steps in the fixture's terminal, places the cursor and runs the editor
 * once; the table of cases compares each run's exit code and text with the expected pair. The
 * later tests read the fixture's cells and cursor. Keys have to be queued before LineEdit is
 * called, and the last must be one that ends the edit.
 */
#include "screen/line_editor.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/screen_fixture.h"

namespace tavi {
namespace {

using platform::KeyRecord;

constexpr uint8_t kS = platform::kShiftBit;
constexpr uint8_t kC = platform::kCtrlBit;
// Keys without a character have 0x7F in the middle and differ in the first number. Modifier bits
// change their effect: 7 alone steps left, with shift it goes to the start, with ctrl a word left.
const KeyRecord kLeftKey{7, 0x7F, 0}, kRightKey{8, 0x7F, 0};
const KeyRecord kStart{7, 0x7F, kS}, kEnd{8, 0x7F, kS};
const KeyRecord kWordLeft{7, 0x7F, kC}, kWordRight{8, 0x7F, kC};
const KeyRecord kCtrlD{0, 0x04, kC}, kCtrlS{0, 0x13, kC};
const KeyRecord kBs{0, 0x08, 0}, kBsToStart{0, 0x08, kS};
const KeyRecord kDelete{5, 0x7F, 0}, kDeleteToEnd{5, 0x7F, kS};
const KeyRecord kClear{10, 0x7F, 0}, kClr{12, 0x7F, kS}, kIns{4, 0x7F, 0}, kCtrlV{0, 0x16, kC};
const KeyRecord kEnter{0, 0x0D, 0}, kLf{0, 0x0A, kC}, kEsc{0, 0x1B, 0}, kHelpKey{11, 0x7F, 0};
const KeyRecord kUpKey{6, 0x7F, 0}, kDownKey{9, 0x7F, 0}, kRoll{1, 0x7F, 0};
const KeyRecord kCtrlA{0, 0x01, kC};

struct Typed {
  std::string text;
};

struct Step {
  // Being implicit, it lets one braced list mix keys and text, as in {kLeftKey, Typed{"bc"},
  // kEnter}.
  Step(KeyRecord k) : keys{k} {}  // NOLINT: a key is a step
  Step(Typed t) {                 // NOLINT: so is text
    // A double-byte character goes in as two records, lead byte first. The cast gives 130 for 0x82
    // where a signed char would be negative.
    for (char c : t.text) keys.push_back({0, static_cast<uint8_t>(c), 0});
  }
  std::vector<KeyRecord> keys;
};

struct EditRun {
  int exit;
  std::string text;
};

// text is a copy that LineEdit changes in place, so the string in the case table stays as it was.
EditRun Edit(ScreenFixture& f, std::string text, int n, const std::vector<Step>& steps) {
  for (const Step& s : steps)
    for (const KeyRecord& k : s.keys) f.terminal->AddKey(k);
  MoveCursor(f.screen, 12, 10);
  int exit = LineEdit(f.screen, text, n);
  // A key left over means the editor returned before the last step, even if exit code and text
  // match.
  EXPECT_EQ(f.terminal->keys_left(), 0u);
  return {exit, text};
}

TEST(LineEditorTest, Edits) {
  const std::string a = "\x82\xA0", i = "\x82\xA2", u = "\x82\xA4";  // あ い う
  struct Case {
    const char* name;
    std::string text;
    // Limit in bytes, not characters: with n = 5, "abcd" has no room for a double-byte character
    // (4 + 2 = 6) but "abc" does (3 + 2 = 5).
    int n;
    std::vector<Step> steps;
    // Enter and LF exit with 13, ESC with 27. ESC, up and down leave the text as it was passed in,
    // while HELP stores the edit.
    EditRun result;
  } cases[] = {
      {"insert at end", "ab", 10, {Typed{"cd"}, kEnter}, {13, "abcd"}},
      {"insert in the middle", "ad", 10, {kLeftKey, Typed{"bc"}, kEnter}, {13, "abcd"}},
      {"full text refuses insert", "abcde", 5, {Typed{"x"}, kEnter}, {13, "abcde"}},
      {"overwrite the fifth", "abcde", 5, {kIns, kLeftKey, Typed{"x"}, kEnter}, {13, "abcdx"}},
      {"overwrite at the end of a full text", "abcde", 5, {kCtrlV, Typed{"x"}, kEnter}, {13, "abcde"}},
      {"double-byte needs two bytes", "abcd", 5, {Typed{a}, kEnter}, {13, "abcd"}},
      {"double-byte fits", "abc", 5, {Typed{a}, kEnter}, {13, "abc" + a}},
      {"overwrite first byte of a double-byte", a + i, 10, {kStart, kIns, Typed{"x"}, kEnter},
       {13, "x " + i}},
      {"double-byte over a following lead byte", "a" + i, 10, {kStart, kIns, Typed{a}, kEnter},
       {13, a + " "}},
      {"double-byte over the last byte", "ab", 10, {kLeftKey, kIns, Typed{a}, kEnter}, {13, "a" + a}},
      {"cursor skips double-byte", "x" + a + "y", 10, {kStart, kRightKey, kRightKey, Typed{"-"}, kEnter},
       {13, "x" + a + "-y"}},
      {"left over double-byte", "x" + a, 10, {kLeftKey, Typed{"-"}, kEnter}, {13, "x-" + a}},
      {"BS after double-byte", "a" + a, 10, {kBs, kEnter}, {13, "a"}},
      {"BS at start", "ab", 10, {kStart, kBs, kEnter}, {13, "ab"}},
      {"DEL at cursor", "abc", 10, {kStart, kDelete, kEnter}, {13, "bc"}},
      {"DEL at end", "abc", 10, {kDelete, kEnter}, {13, "abc"}},
      {"DEL double-byte", a + "b", 10, {kStart, kDelete, kEnter}, {13, "b"}},
      {"delete to end", "abcdef", 10, {kStart, kRightKey, kDeleteToEnd, kEnter}, {13, "a"}},
      {"delete to start", "abcdef", 10, {kLeftKey, kLeftKey, kBsToStart, kEnter}, {13, "ef"}},
      {"clear", "abc", 10, {kClear, Typed{"z"}, kEnter}, {13, "z"}},
      {"CLR clears too", "abc", 10, {kClr, kEnter}, {13, ""}},
      {"word left from the end", "abc def", 20, {kWordLeft, Typed{"X"}, kEnter}, {13, "abc Xdef"}},
      {"word left twice", "abc def", 20, {kWordLeft, kCtrlS, Typed{"X"}, kEnter}, {13, "Xabc def"}},
      {"word right from the start", "abc def", 20, {kStart, kWordRight, Typed{"X"}, kEnter},
       {13, "abc Xdef"}},
      {"CTRL+D is word right", "abc def", 20, {kStart, kCtrlD, Typed{"X"}, kEnter}, {13, "abc Xdef"}},
      {"word right to the end", "abc", 20, {kStart, kWordRight, Typed{"X"}, kEnter}, {13, "abcX"}},
      {"word left stops at 0 on a space", " abc", 20, {kWordLeft, Typed{"X"}, kEnter}, {13, "X abc"}},
      {"delimiters", "a/b(c)", 20, {kStart, kWordRight, Typed{"X"}, kEnter}, {13, "a/Xb(c)"}},
      {"to end", "ab", 10, {kStart, kEnd, Typed{"c"}, kEnter}, {13, "abc"}},
      {"LF accepts", "ab", 10, {kLf}, {13, "ab"}},
      {"control bytes and rolls do nothing", "ab", 10, {kCtrlA, kRoll, kEnter}, {13, "ab"}},
      {"ESC keeps the text", "ab", 10, {Typed{"cd"}, kEsc}, {27, "ab"}},
      {"HELP stores the edit", "ab", 10, {Typed{"cd"}, kHelpKey}, {'?', "abcd"}},
      {"up leaves at once", "ab", 10, {Typed{"cd"}, kUpKey}, {':', "ab"}},
      {"down leaves at once", "ab", 10, {Typed{"cd"}, kDownKey}, {'=', "ab"}},
      {"long initial text cut at n + 1", "abcdefgh", 5, {kEnter}, {13, "abcdef"}},
      {"overwrite typed double-byte at end", "a", 5, {kIns, Typed{u}, kEnter}, {13, "a" + u}},
  };
  for (const Case& c : cases) {
    ScreenFixture f;
    EditRun run = Edit(f, c.text, c.n, c.steps);
    EXPECT_EQ(run.exit, c.result.exit) << c.name;
    EXPECT_EQ(run.text, c.result.text) << c.name;
  }
}

TEST(LineEditorTest, ScreenShowsTheTextAndClearsWhatWasDeleted) {
  ScreenFixture f;
  // The rest is deleted with the cursor after "ab". The slice starts two columns before the text
  // at 10, so columns 12 to 15, which held "cdef", must read blank.
  Edit(f, "abcdef", 10, {kStart, kRightKey, kRightKey, kDeleteToEnd, kEnter});
  EXPECT_EQ(f.Row(12).substr(8, 16), "  ab            ");
  ScreenFixture g;
  // Two lefts pass the double-byte character and then y, so z replaces y. Row gives UTF-8, where
  // that character takes three bytes: the five bytes compared cover four columns.
  Edit(g, "", 10, {Typed{"xy\x82\xA0"}, kLeftKey, kLeftKey, kIns, Typed{"z"}, kEnter});
  EXPECT_EQ(g.Row(12).substr(10, 5), "xz\xE3\x81\x82");
}

TEST(LineEditorTest, CursorShapesFollowTheMode) {
  ScreenFixture f;
  f.terminal->AddKey(kIns);
  f.terminal->AddKey(kEnter);
  std::string text = "ab";
  MoveCursor(f.screen, 3, 7);
  LineEdit(f.screen, text, 10);
  EXPECT_EQ(f.state.cells.cursor_shape(), platform::CursorShape::kOverwrite);
  EXPECT_EQ(f.state.cells.cursor_row(), 3);
  // Column 7 plus the two bytes of "ab": the cursor starts at the end of the text.
  EXPECT_EQ(f.state.cells.cursor_column(), 9);
  // No kIns this time: overwrite mode lasts for one call, and the next starts in insert mode.
  f.terminal->AddKey(kEnter);
  LineEdit(f.screen, text, 10);
  EXPECT_EQ(f.state.cells.cursor_shape(), platform::CursorShape::kInsert);
}

}  // namespace
}  // namespace tavi
