#include "pad/configuration_edit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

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
  void EditThePad() { EditPad(f.app.screen, f.app.pad, f.app.commands, f.app.fep); }
  std::vector<std::string> KeptFiles() const { return f.KeptFiles(); }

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
  f.terminal->AddChar(' ');   // the notice of the kept text
  EXPECT_FALSE(EditConfig());
  EXPECT_EQ(f.Read("tavi.cfg"), kShiftJisConfig);
  EXPECT_EQ(f.terminal->keys_left(), 0u);
  // What was typed is kept, and the message line says where.
  std::vector<std::string> kept = KeptFiles();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(f.Read("tmp/" + kept[0]), Utf8(u8"window 水\nnetname 会議室\nnetname ") + "\xF0\x9F\x98\x80\n");
  EXPECT_TRUE(f.Shows(kept[0]));
  EXPECT_FALSE(f.Exists("tmp/edit-tavi.cfg"));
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
// copy holds is kept as a dated file that the next edit cannot overwrite,
// for the pad and the configuration alike.
TEST_F(LocaleEditTest, AnEditorStoppedBySignalChangesNothingAndKeepsTheCopy) {
  f.Write("tavi.cfg", kShiftJisConfig);
  f.Write("log/netpad.", kShiftJisConfig);
  const std::string kill = "printf 'title x\\n' >> \"$1\"; kill -TERM $$\n";
  const std::string typed = Utf8(u8"window 水\nnetname 会議室\ntitle x\n");
  UseConfigEditor(kill);
  f.terminal->AddChar(' ');  // the notice of the kept text
  EXPECT_FALSE(EditConfig());
  std::vector<std::string> kept = KeptFiles();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(f.Shows(kept[0]));
  UseEditor(kill);
  f.terminal->AddChar(' ');
  EditThePad();
  EXPECT_EQ(f.terminal->keys_left(), 0u);
  EXPECT_EQ(f.Read("tavi.cfg"), kShiftJisConfig);
  EXPECT_EQ(f.Read("log/netpad."), kShiftJisConfig);
  EXPECT_FALSE(f.Exists("tmp/edit-tavi.cfg"));
  EXPECT_FALSE(f.Exists("tmp/edit-netpad."));
  std::vector<std::string> both = KeptFiles();
  ASSERT_EQ(both.size(), 2u);
  for (const std::string& name : both) {
    EXPECT_EQ(f.Read("tmp/" + name), typed) << name;
    if (name != kept[0]) {
      EXPECT_TRUE(f.Shows(name));
    }
  }
}

// A 1Ah byte inside the pad or the configuration is an ordinary byte: what
// follows it reaches the editor and stays in the file. One that is the last
// byte of the configuration stays its end mark (the pad's goes before every
// append, as it always has).
TEST_F(LocaleEditTest, AnEditKeepsWhatFollowsA1AhByte) {
  struct Case {
    const char* file;
    std::string before, seen, after;
  };
  const std::string first = "*W\r\nGENERAL\r\n\x95\xD4\r\n.\r\n";
  const std::string first_seen = Utf8(u8"*W\nGENERAL\n返\n.\n");
  const std::string rest = "\x1a*R\r\nafter the end mark\r\n.\r\n";
  const std::string rest_seen = "\x1a*R\nafter the end mark\n.\n";
  const Case cases[] = {
      {"log/netpad.", first + rest, first_seen + rest_seen, first + rest + "added\r\n"},
      {"tavi.cfg", first + rest, first_seen + rest_seen, first + rest + "added\r\n"},
      {"tavi.cfg", first + "\x1a", first_seen, first + "added\r\n\x1a"},
  };
  const std::string editor = "printf 'added\\n' >> \"$1\"\n";
  for (const Case& c : cases) {
    f.Write(c.file, c.before);
    if (std::string_view(c.file) == "tavi.cfg") {
      UseConfigEditor(editor);
      EXPECT_TRUE(EditConfig());
    } else {
      UseEditor(editor);
      EditThePad();
    }
    EXPECT_EQ(f.Read("seen"), c.seen) << c.file;
    EXPECT_EQ(f.Read(c.file), c.after) << c.file;
  }
}

uint32_t ModeBits(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? static_cast<uint32_t>(st.st_mode & 07777) : 0;
}

// Replaced by rename, the pad and the configuration keep their mode, and a
// configuration kept elsewhere behind a link stays a link to the file,
// which gets the new text.
TEST_F(LocaleEditTest, AReplacedFileKeepsItsModeAndItsLink) {
  const std::string editor = "printf 'title x\\n' >> \"$1\"\n";
  f.Write("log/netpad.", kShiftJisConfig);
  chmod(f.Path("log/netpad.").c_str(), 0600);
  UseEditor(editor);
  EditThePad();
  EXPECT_EQ(f.Read("log/netpad."), kShiftJisConfig + "title x\r\n");
  EXPECT_EQ(ModeBits(f.Path("log/netpad.")), 0600u);

  std::filesystem::create_directory(f.dir / "dotfiles");
  f.Write("dotfiles/tavi.cfg", kShiftJisConfig);
  chmod(f.Path("dotfiles/tavi.cfg").c_str(), 0640);
  std::filesystem::remove(f.dir / "tavi.cfg");
  std::filesystem::create_symlink("dotfiles/tavi.cfg", f.dir / "tavi.cfg");
  UseConfigEditor(editor);
  EXPECT_TRUE(EditConfig());
  EXPECT_TRUE(std::filesystem::is_symlink(f.dir / "tavi.cfg"));
  EXPECT_EQ(f.Read("dotfiles/tavi.cfg"), kShiftJisConfig + "title x\r\n");
  EXPECT_EQ(ModeBits(f.Path("dotfiles/tavi.cfg")), 0640u);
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
