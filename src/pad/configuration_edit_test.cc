#include "pad/configuration_edit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "pad/pad_edit.h"
#include "testing/memory_env.h"
#include "testing/posix_app_fixture.h"
#include "testing/quiet_console.h"
#include "testing/utf8_literal.h"

namespace tavi {
namespace {

TEST(ConfigurationEditTest, ChangedOnlyWhenTheEditorSaved) {
  for (bool saves : {true, false}) {
    platform::MemoryEnv env;
    env.AddFile("/tavi/tavi.cfg", "config vi (file)\n");
    ProgramPaths paths = DeriveProgramPaths("/tavi/tavi", "");
    Settings settings;
    settings.config = "vi (file)";
    env.OnCommand([&](std::string_view) {
      if (saves) env.AddFile("/tavi/tavi.cfg", "editor x\n");
      return 0;
    });
    QuietConsole console;
    ScreenState state;
    LineBuffer line;
    Screen screen{state, settings, env, paths, line};
    EXPECT_EQ(EditConfiguration(screen, CommandRunner{env, settings, paths, console}), saves);
    ASSERT_EQ(env.commands_run().size(), 1u);
    EXPECT_EQ(env.commands_run()[0], "vi /tavi/tavi.cfg");
    // The bit the file had before is given back when nothing was saved.
    EXPECT_TRUE(env.HasArchive("/tavi/tavi.cfg"));
  }
}

uint64_t Inode(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_ino) : 0;
}

// The tests run in the C locale, which the program takes for UTF-8: the
// editor sees UTF-8 text with LF line ends.
class LocaleEditTest : public ::testing::Test {
 protected:
  // An editor that keeps what it was given in "seen" and runs `body`.
  void UseConfigEditor(std::string_view body) {
    f.app.settings.config =
        f.Script("editor.sh", "cp \"$1\" \"$(dirname \"$0\")/seen\"\n" + std::string(body));
  }
  void UseEditor(std::string_view body) {
    f.app.settings.editor =
        f.Script("editor.sh", "cp \"$1\" \"$(dirname \"$0\")/seen\"\n" + std::string(body));
  }
  bool EditConfig() { return EditConfiguration(f.app.screen, f.app.commands); }

  PosixAppFixture f;
};

// "window 水" and "netname 会議室" in Shift-JIS, CR LF.
const std::string kShiftJisConfig = "window \x90\x85\r\nnetname \x89\xEF\x8B\x63\x8E\xBA\r\n";

TEST_F(LocaleEditTest, AShiftJisConfigurationIsEditedInTheTerminalsCharacters) {
  f.Write("tavi.cfg", kShiftJisConfig);
  UseConfigEditor("printf 'title \\351\\273\\204\\n' >> \"$1\"\n");
  EXPECT_TRUE(EditConfig());
  EXPECT_EQ(f.Read("seen"), Utf8(u8"window 水\nnetname 会議室\n"));
  EXPECT_EQ(f.Read("tavi.cfg"), kShiftJisConfig + "title \x89\xA9\r\n");
  EXPECT_FALSE(f.Exists("tmp/edit-tavi.cfg"));  // the copy is gone
}

TEST_F(LocaleEditTest, AnUnchangedConfigurationIsNotRewritten) {
  f.Write("tavi.cfg", kShiftJisConfig);
  uint64_t before = Inode(f.Path("tavi.cfg"));
  UseConfigEditor("cp \"$1\" \"$1.x\" && mv \"$1.x\" \"$1\"\n");  // saved, unchanged
  EXPECT_FALSE(EditConfig());
  EXPECT_EQ(f.Read("tavi.cfg"), kShiftJisConfig);
  EXPECT_EQ(Inode(f.Path("tavi.cfg")), before);
  EXPECT_FALSE(f.Exists("tmp/edit-tavi.cfg"));
}

TEST_F(LocaleEditTest, AUtf8ConfigurationStaysUtf8) {
  const std::string utf8 = Utf8(u8"; 設定 😀\nwindow 水\n");
  f.Write("tavi.cfg", utf8);
  UseConfigEditor("printf 'title \\351\\273\\204\\n' >> \"$1\"\n");
  EXPECT_TRUE(EditConfig());
  EXPECT_EQ(f.Read("seen"), utf8);  // the file itself
  EXPECT_EQ(f.Read("tavi.cfg"), utf8 + Utf8(u8"title 黄\n"));
  UseConfigEditor("exit 0\n");
  EXPECT_FALSE(EditConfig());
}

TEST_F(LocaleEditTest, ACharacterWithoutShiftJisFormIsShownAndTheEditorOfferedAgain) {
  f.Write("tavi.cfg", kShiftJisConfig);
  UseConfigEditor("printf 'netname \\360\\237\\230\\200\\n' >> \"$1\"\n");  // an emoji
  f.terminal->AddChar(0x1b);  // give up
  EXPECT_FALSE(EditConfig());
  EXPECT_TRUE(f.Shows(Utf8(u8"3 行目にシフトJISで書けない文字があります")));
  EXPECT_EQ(f.Read("tavi.cfg"), kShiftJisConfig);
  EXPECT_EQ(f.terminal->keys_left(), 0u);
  // Offered again, the user mends the line and the file is written.
  UseConfigEditor(
      "d=$(dirname \"$0\")\n"
      "if [ -e \"$d/once\" ]; then printf 'netname ok\\n' > \"$1\"; exit 0; fi\n"
      ": > \"$d/once\"\n"
      "printf 'netname \\360\\237\\230\\200\\n' >> \"$1\"\n");
  f.terminal->AddChar('\r');
  EXPECT_TRUE(EditConfig());
  EXPECT_EQ(f.Read("tavi.cfg"), "netname ok\r\n");
  EXPECT_EQ(f.terminal->keys_left(), 0u);
}

// An editor stopped by a signal: the file stays as it was, and what the
// copy holds is left for the user.
TEST_F(LocaleEditTest, AnEditorStoppedBySignalChangesNothing) {
  f.Write("tavi.cfg", kShiftJisConfig);
  UseConfigEditor("printf 'title x\\n' >> \"$1\"; kill -TERM $$\n");
  EXPECT_FALSE(EditConfig());
  EXPECT_EQ(f.Read("tavi.cfg"), kShiftJisConfig);
  EXPECT_EQ(f.Read("tmp/edit-tavi.cfg"), Utf8(u8"window 水\nnetname 会議室\ntitle x\n"));
}

TEST_F(LocaleEditTest, ThePadIsEditedInTheTerminalsCharacters) {
  // A response record: "返信" in Shift-JIS.
  const std::string pad = "\r\n*R\r\nGENERAL\r\n12\r\n\x95\xD4\x90\x4D\r\n.\r\n";
  f.Write("log/netpad.", pad);
  UseEditor("sed -i 's/^12$/13/' \"$1\"\n");
  EditPad(f.app.screen, f.app.pad, f.app.commands, f.app.fep);
  EXPECT_EQ(f.Read("seen"), Utf8(u8"\n*R\nGENERAL\n12\n返信\n.\n"));
  EXPECT_EQ(f.Read("log/netpad."), "\r\n*R\r\nGENERAL\r\n13\r\n\x95\xD4\x90\x4D\r\n.\r\n");
  EXPECT_FALSE(f.Exists("tmp/edit-netpad."));
  // Looked at and left: the pad is not rewritten.
  uint64_t before = Inode(f.Path("log/netpad."));
  UseEditor("exit 0\n");
  EditPad(f.app.screen, f.app.pad, f.app.commands, f.app.fep);
  EXPECT_EQ(Inode(f.Path("log/netpad.")), before);
}

}  // namespace
}  // namespace tavi
