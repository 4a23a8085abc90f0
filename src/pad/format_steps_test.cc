#include "pad/format_steps.h"

#include <gtest/gtest.h>

#include "testing/posix_app_fixture.h"
#include "testing/utf8_literal.h"

namespace tavi {
namespace {

// The second Shift-JIS byte of the last character is 0x4D, an ASCII 'M'. It is upper case already,
// so `tr a-z A-Z` leaves both characters whole.
constexpr std::string_view kEdited = "line one\r\n\x95\xD4\x90\x4D\r\n";  // ... "返信"

class FormatStepsTest : public ::testing::Test {
 protected:
  FormatStepsTest() {
    f.Write("tmp/tavi.tmp", kEdited);
    f.app.settings.formatter.clear();
    f.app.settings.encoder.clear();
  }
  std::string Formatted() { return f.Read("tmp/tavi.fmt").value_or("<none>"); }
  // Picks up/data.bin in the file selector ("..", then the file).
  void PickData() {
    f.terminal->AddExtended(kRight);
    f.terminal->AddChar('\r');
  }

  PosixAppFixture f;
};

TEST_F(FormatStepsTest, FormatterOutputOrTheEditedBytes) {
  struct Case {
    const char* name;
    std::string script;  // empty: no formatter
    std::string_view setting_tail;
    std::string formatted;
    bool failed;
  } cases[] = {
      {"no formatter: a byte copy", "", "", std::string(kEdited), false},
      {"the path after a space", "tr a-z A-Z < \"$1\"\n", "",
       "LINE ONE\r\n\x95\xD4\x90\x4D\r\n", false},
      {"the path for (file)", "tr a-z A-Z < \"$2\"\n", " -x (file)",
       "LINE ONE\r\n\x95\xD4\x90\x4D\r\n", false},
      // A formatter that fails half way gives the edited text, not half a body.
      {"failure status", "echo partial; exit 3\n", "", std::string(kEdited), true},
  };
  for (const Case& c : cases) {
    // With no tail the script gets the path as $1. With " -x (file)" the option is $1 and the
    // path, put in place of "(file)", is $2.
    f.app.settings.formatter =
        c.script.empty() ? "" : f.Script("fmt.sh", c.script) + std::string(c.setting_tail);
    // The failure message waits for a key, which must be in the queue before the step runs.
    if (c.failed) f.terminal->AddChar(' ');
    FormatterStep(f.app.writers);
    EXPECT_EQ(Formatted(), c.formatted) << c.name;
    EXPECT_EQ(f.Shows(Utf8(u8"整形に失敗しました")), c.failed) << c.name;
    EXPECT_EQ(f.terminal->keys_left(), 0u) << c.name;
    // Otherwise Shows() could find a message left by an earlier case.
    f.app.screen_state.cells.Clear();
  }
}

TEST_F(FormatStepsTest, FormatterThatIsNotInstalledGivesTheEditedText) {
  f.app.settings.formatter = "tavi-no-such-formatter";
  f.terminal->AddChar(' ');
  FormatterStep(f.app.writers);
  EXPECT_TRUE(f.Shows(Utf8(u8"整形に失敗しました")));
  EXPECT_EQ(Formatted(), kEdited);
}

// Each encoded file comes after its own ".." line; the path of the file
// picked goes to the encoder.
TEST_F(FormatStepsTest, EncodedFilesAreAppendedAfterADotDotLine) {
  f.Write("up/data.bin", "\x01\x02");
  // basename drops the temporary directory, so the expected text is the same wherever the fixture
  // keeps its files.
  f.app.settings.encoder = f.Script("enc.sh", "echo \"begin $(basename \"$1\")\"; echo end\n") +
                           " (file) /s8";
  FormatterStep(f.app.writers);
  PickData();
  EncoderStep(f.app.writers);
  PickData();
  EncoderStep(f.app.writers);
  EXPECT_EQ(Formatted(), std::string(kEdited) +
                             "\r\n..\r\nbegin data.bin\nend\n"
                             "\r\n..\r\nbegin data.bin\nend\n");
}

TEST_F(FormatStepsTest, FailedEncoderLeavesTheBodyAsItWas) {
  f.Write("up/data.bin", "\x01\x02");
  // The script prints before it fails, so the test would notice partial output appended to the
  // body.
  f.app.settings.encoder = f.Script("enc.sh", "echo 'begin half'; exit 1\n");
  FormatterStep(f.app.writers);
  PickData();
  // PickData's keys choose the file; this one closes the failure message.
  f.terminal->AddChar(' ');
  EncoderStep(f.app.writers);
  EXPECT_TRUE(f.Shows(Utf8(u8"エンコードに失敗しました")));
  EXPECT_EQ(Formatted(), kEdited);
}

// Edit, formatted and picked files below a directory whose path is longer
// than 255 bytes: the formatter's and the encoder's commands run whole.
TEST_F(FormatStepsTest, FilesBelowADirectoryDeeperThan255Bytes) {
  const std::string deep = std::string(130, 'a') + "/" + std::string(130, 'b') + "/";
  std::filesystem::create_directories(f.Path("tmp/" + deep));
  std::filesystem::create_directories(f.Path("up/" + deep));
  Settings& s = f.app.settings;
  s.edit_file = f.Path("tmp/" + deep + "tavi.tmp");
  s.formatted_file = f.Path("tmp/" + deep + "tavi.fmt");
  ASSERT_GT(s.formatted_file.size(), 255u);
  f.Write("tmp/" + deep + "tavi.tmp", kEdited);
  f.Write("up/" + deep + "data.bin", "\x01");
  s.formatter = f.Script("fmt.sh", "tr a-z A-Z < \"$1\"\n");
  s.encoder = f.Script("enc.sh", "echo \"begin $(basename \"$1\")\"\n");
  FormatterStep(f.app.writers);
  // The picked file: into the two directories, then the file.
  f.app.filer.remembered_directory = f.Path("up/" + deep);
  f.terminal->AddExtended(kRight);
  f.terminal->AddChar('\r');
  EncoderStep(f.app.writers);
  EXPECT_EQ(f.Read("tmp/" + deep + "tavi.fmt").value_or("<none>"),
            "LINE ONE\r\n\x95\xD4\x90\x4D\r\n\r\n..\r\nbegin data.bin\n");
  EXPECT_FALSE(f.Shows(Utf8(u8"整形に失敗しました")));
  EXPECT_EQ(f.terminal->keys_left(), 0u);
  // Nothing beside the directories: no file named by a cut path.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.Path("tmp")),
                          std::filesystem::directory_iterator()),
            2);  // tavi.tmp of the fixture and the deep directory
}

TEST_F(FormatStepsTest, NoEncoderOrNoFilePickedChangesNothing) {
  FormatterStep(f.app.writers);
  EncoderStep(f.app.writers);  // no encoder: no selector, no key read
  // Escape leaves the selector before a command is run, so this program need not be installed.
  f.app.settings.encoder = "ish (file) /s8 /so";
  f.terminal->AddChar(0x1b);  // the selector left
  EncoderStep(f.app.writers);
  EXPECT_EQ(Formatted(), kEdited);
  EXPECT_EQ(f.terminal->keys_left(), 0u);
}

}  // namespace
}  // namespace tavi
