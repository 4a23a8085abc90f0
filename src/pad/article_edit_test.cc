#include "pad/article_edit.h"

#include <gtest/gtest.h>

#include "testing/posix_app_fixture.h"
#include "testing/utf8_literal.h"

namespace tavi {
namespace {

// The tests run in the C locale, which the program takes for UTF-8: the
// editor sees UTF-8 text with LF line ends.
class ArticleEditTest : public ::testing::Test {
 protected:
  ArticleEditTest() {
    f.Write("tmp/tavi.tmp", "\x95\xD4\x90\x4D\r\n");  // "返信" in Shift-JIS
    f.env.ClearArchive(f.app.settings.edit_file);
  }
  void UseEditor(std::string_view body) { f.app.settings.editor = f.Script("editor.sh", body); }
  EditResult EditOnce() { return EditArticleText(f.app.writers); }
  std::string EditFile() { return f.Read("tmp/tavi.tmp").value_or("<none>"); }

  PosixAppFixture f;
};

TEST_F(ArticleEditTest, EditorSeesTheTerminalsCharactersAndTheTextComesBackAsShiftJis) {
  UseEditor("cp \"$1\" \"$(dirname \"$0\")/seen\"\n"
            "printf '\\343\\201\\202 ok\\n' >> \"$1\"\n");  // "あ ok"
  EXPECT_EQ(EditOnce(), EditResult::kSaved);
  EXPECT_EQ(f.Read("seen"), Utf8(u8"返信\n"));
  EXPECT_EQ(EditFile(), "\x95\xD4\x90\x4D\r\n\x82\xA0 ok\r\n");
}

TEST_F(ArticleEditTest, NotSavedLeavesTheFileAsItWas) {
  UseEditor("exit 0\n");
  EXPECT_EQ(EditOnce(), EditResult::kNotSaved);
  EXPECT_EQ(EditFile(), "\x95\xD4\x90\x4D\r\n");
  // The conversion around the editor is not taken for a save.
  EXPECT_EQ(EditOnce(), EditResult::kNotSaved);
}

// Once saved, a later edit counts as saved though the editor wrote nothing:
// the archive attribute is cleared only before the first edit.
TEST_F(ArticleEditTest, AnEditAfterASaveCountsAsSaved) {
  UseEditor("printf 'one\\n' >> \"$1\"\n");
  EXPECT_EQ(EditOnce(), EditResult::kSaved);
  UseEditor("exit 0\n");
  EXPECT_EQ(EditOnce(), EditResult::kSaved);
  EXPECT_EQ(EditFile(), "\x95\xD4\x90\x4D\r\none\r\n");
}

// A character with no Shift-JIS form is shown with its line; the editor
// opens again on the text as the user left it, not on a converted copy.
TEST_F(ArticleEditTest, CharacterWithoutShiftJisFormIsShownAndTheEditorOfferedAgain) {
  UseEditor("d=$(dirname \"$0\")\n"
            "if [ -e \"$d/once\" ]; then cp \"$1\" \"$d/seen\"; printf 'fixed\\n' > \"$1\"; exit 0; fi\n"
            ": > \"$d/once\"\n"
            "printf '\\360\\237\\230\\200 smile\\n' >> \"$1\"\n");  // an emoji
  f.terminal->AddChar('\r');  // edit again
  EXPECT_EQ(EditOnce(), EditResult::kSaved);
  EXPECT_EQ(f.Read("seen"), Utf8(u8"返信\n") + "\xF0\x9F\x98\x80 smile\n");
  EXPECT_EQ(EditFile(), "fixed\r\n");
  EXPECT_EQ(f.terminal->keys_left(), 0u);
}

TEST_F(ArticleEditTest, GivingUpOverSuchACharacterLeavesTheTextAsWritten) {
  UseEditor("printf 'ok\\n\\360\\237\\230\\200 smile\\n' >> \"$1\"\n");
  f.terminal->AddChar('u');  // not an answer to this question: asked again
  f.terminal->AddChar(0x1b);
  EXPECT_EQ(EditOnce(), EditResult::kGivenUp);
  EXPECT_TRUE(f.Shows(Utf8(u8"3 行目にシフトJISで書けない文字があります")));
  EXPECT_TRUE(f.Shows("? smile"));
  EXPECT_EQ(f.terminal->keys_left(), 0u);
  // The text stays as the user wrote it, to be kept.
  EXPECT_EQ(EditFile(), Utf8(u8"返信\n") + "ok\n\xF0\x9F\x98\x80 smile\n");
}

// An editor ended by a signal has saved nothing, whatever it wrote before
// it was stopped, first edit or later; the file stays as it left it.
TEST_F(ArticleEditTest, AnEditorEndedByASignalCountsAsStopped) {
  UseEditor("printf 'half\\n' >> \"$1\"\nkill -TERM $$\n");
  EXPECT_EQ(EditOnce(), EditResult::kEditorStopped);
  EXPECT_EQ(EditFile(), Utf8(u8"返信\n") + "half\n");
  UseEditor("printf 'one\\n' >> \"$1\"\n");
  f.Write("tmp/tavi.tmp", "\x95\xD4\x90\x4D\r\n");
  f.env.ClearArchive(f.app.settings.edit_file);
  EXPECT_EQ(EditOnce(), EditResult::kSaved);
  UseEditor("kill -HUP $$\n");
  EXPECT_EQ(EditOnce(), EditResult::kEditorStopped);
}

// The interpreter's error stays on the console until a key; nothing saved.
TEST_F(ArticleEditTest, EditorThatIsNotInstalledCountsAsNotSaved) {
  f.app.settings.editor = "tavi-no-such-editor";
  f.terminal->AddChar(' ');
  EXPECT_EQ(EditOnce(), EditResult::kNotSaved);
  EXPECT_EQ(f.terminal->suspended_key_count(), 1);
  EXPECT_EQ(EditFile(), "\x95\xD4\x90\x4D\r\n");
}

}  // namespace
}  // namespace tavi
