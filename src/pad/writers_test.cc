// The writers end to end over the fake terminal: real shell scripts as the
// editor (appending known text, or leaving without saving), the write
// confirmation answered from the keyboard, and the pad's bytes checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/memory_services.h"
#include "pad/base_note_writer.h"
#include "pad/compose_text.h"
#include "pad/mail_writer.h"
#include "pad/pad_records.h"
#include "pad/response_writer.h"
#include "pad/topic_writer.h"
#include "pager/pager_buffer_size.h"
#include "testing/exit_message.h"
#include "testing/posix_app_fixture.h"
#include "testing/utf8_literal.h"

namespace tavi {
namespace {

constexpr std::string_view kLog = "net0001.log";
// Note 12 of GENERAL, its response 3, as the log holds it.
constexpr std::string_view kArticle =
    "Note 12(GENERAL)\r\n"
    "[ RESPONSE: 3 ]\r\n"
    "Title:   \x8D\xC5\x8F\x89\x82\xCC\x83\x6D\x81\x5B\x83\x67\r\n"  // "最初のノート"
    "Bytes: 100  Date : 95/06/10 12:34:56  Author: PCS00002 (jiro)\r\n"
    "\r\n"
    "text\r\n";
constexpr std::string_view kTitleSjis = "\x8D\xC5\x8F\x89\x82\xCC\x83\x6D\x81\x5B\x83\x67";

class WritersTest : public ::testing::Test {
 protected:
  WritersTest() {
    App& a = f.app;
    a.settings.userid = "PCS00001";
    a.settings.formatter.clear();
    a.pager.lines = AllocateParagraphs(PagerParagraphs(200));
    a.pager.capacity = 200;
    logindex::LogIndex& index = a.log_index;
    index.Allocate(16, 4, 4);
    index.AddLoadedBoard("GENERAL");
    logindex::LogFileEntry entry;
    entry.name = std::string(kLog);
    entry.lowered = entry.name;
    index.AddLoadedLogFile(entry);
    logindex::ArticleRecord& r = index.NextArticle();
    r.set_board(0);
    r.set_log_file(0);
    r.set_note(12);
    r.set_response(3);
    r.set_offset(0);
    index.AddArticle();
    f.Write("log/" + std::string(kLog), kArticle);
    // The editor adds a line "typed N" on its N-th run, N counted in a file
    // beside it.
    UseEditor(
        "d=$(dirname \"$0\"); n=$(cat \"$d/runs\" 2>/dev/null || echo 0); n=$((n+1)); "
        "echo $n > \"$d/runs\"\n"
        "printf 'typed %s\\n' $n >> \"$1\"\n");
  }
  ~WritersTest() override { ReleaseParagraphs(f.app.pager.lines); }

  App& app() { return f.app; }
  void UseEditor(std::string_view script) { app().settings.editor = f.Script("editor.sh", script); }
  void Type(std::string_view text) {
    f.terminal->AddText(text);
    f.terminal->AddChar('\r');
  }
  void Key(uint8_t c) { f.terminal->AddChar(c); }
  std::string PadBytes() { return f.Read("log/netpad.").value_or("<no pad>"); }
  int EditorRuns() { return std::stoi(f.Read("runs").value_or("0")); }
  bool TemporaryFilesGone() { return !f.Exists("tmp/tavi.tmp") && !f.Exists("tmp/tavi.fmt"); }
  std::vector<std::string> KeptFiles() const { return f.KeptFiles(); }

  // A response to the article; `write` quotes and gives the reply-to number.
  void Respond(bool write, uint16_t status = 0, std::string_view author = "PCS00002") {
    ResponseTarget target{0, status, author};
    ResponseWriter(app().writers, app().log_index, target, write, write, [this] {
      f.Write("tmp/tavi.tmp", "> quoted\r\n");
    });
  }
  // The keys of a composed text written: confirmation yes, then the notice.
  void ConfirmAndDismiss() {
    Key('y');
    Key(' ');
  }

  PosixAppFixture f;
};

// Every separation case of the pad's layouts, through the writers.
TEST_F(WritersTest, ResponseThenFlushIsClosedWithADot) {
  app().log_index.header_style = 1;
  app().log_index.subject_style = 1;
  Type("Re: hello");
  ConfirmAndDismiss();
  Respond(true);
  FlushPad(app().pad);
  EXPECT_EQ(PadBytes(), "\r\n*R\r\nGENERAL\r\n12\r\n3\r\nRe: hello\r\n> quoted\r\ntyped 1\r\n.\r\n");
  EXPECT_TRUE(TemporaryFilesGone());
  EXPECT_EQ(f.terminal->keys_left(), 0u);
}

TEST_F(WritersTest, TwoReadAllRequestsThenAResponse) {
  Key(' ');  // each read-all request is announced
  Key(' ');
  PadWriter(app().pad, ReadAllHeader("GENERAL"), ReadAllText(5, "name1"));
  PadWriter(app().pad, ReadAllHeader("GENERAL"), ReadAllText(7, "name2"));
  ConfirmAndDismiss();
  Respond(true);
  EXPECT_EQ(PadBytes(),
            "*RD\r\nGENERAL\r\n5 name1\r\n7 name2\r\n.\r\n\r\n*R\r\nGENERAL\r\n12\r\n"
            "> quoted\r\ntyped 1\r\n");
}

TEST_F(WritersTest, TwoResponsesInARowContinueTheRecord) {
  for (bool header_style : {false, true}) {
    f.Write("log/netpad.", "");
    std::filesystem::remove(f.dir / "runs");
    app().pad_state.last_header.clear();
    app().log_index.header_style = header_style;
    ConfirmAndDismiss();
    Respond(true);
    ConfirmAndDismiss();
    Respond(true);
    std::string header = header_style ? "\r\n*R\r\nGENERAL\r\n12\r\n3\r\n" : "\r\n*R\r\nGENERAL\r\n12\r\n";
    EXPECT_EQ(PadBytes(), header + "> quoted\r\ntyped 1\r\n" + (header_style ? "..\r\n=\r\n" : "..\r\n") +
                              "> quoted\r\ntyped 2\r\n")
        << header_style;
  }
}

TEST_F(WritersTest, BaseNoteIsClosedAtOnce) {
  f.Write("log/netsign.txt", "-- \r\n(year2)(nl)(handle)\r\n");
  Type("Hello all");
  ConfirmAndDismiss();
  BaseNoteWriter(app().writers, "GENERAL");
  std::string pad = PadBytes();
  ASSERT_TRUE(pad.starts_with("\r\n*W\r\nGENERAL\r\nHello all\r\n-- \r\n")) << pad;
  // The signature's time variables are replaced, the others stay.
  EXPECT_TRUE(pad.ends_with("(nl)(handle)\r\ntyped 1\r\n.\r\n")) << pad;
  // The flush after it has nothing to close.
  FlushPad(app().pad);
  EXPECT_EQ(PadBytes(), pad);
  EXPECT_TRUE(TemporaryFilesGone());
}

TEST_F(WritersTest, RestobaseAnswersTheBaseNoteWithoutQuotation) {
  app().log_index.header_style = 1;
  ConfirmAndDismiss();
  Respond(false);
  FlushPad(app().pad);
  EXPECT_EQ(PadBytes(), "\r\n*R\r\nGENERAL\r\n12\r\n0\r\ntyped 1\r\n.\r\n");
}

TEST_F(WritersTest, MailsAndTopicsPerUpsystem) {
  struct Case {
    UpSystem upsystem;
    Command command;  // send: a mail through the common commands; write: a topic
    std::string pad;  // after the flush
  } cases[] = {
      {UpSystem::KTXmmm, Command::send, "\r\n*M\r\nAB012345\r\nTitle\r\ntyped 1\r\n.\r\n"},
      // These hosts read the next record straight after a mail: no ".".
      {UpSystem::mu, Command::send, "\r\n*M\r\nAB012345\r\nTitle\r\ntyped 1\r\n"},
      {UpSystem::wtmmm, Command::send, "\r\n*M\r\nAB012345\r\nTitle\r\ntyped 1\r\n"},
      {UpSystem::KTXmmm, Command::write, "\r\n*N\r\nTitle\r\ntyped 1\r\n.\r\n"},
      {UpSystem::cctmmm, Command::write, "\r\n*TP\r\nTitle\r\ntyped 1\r\n.\r\n"},
      {UpSystem::mu, Command::write, "<no pad>"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(f.dir / "log/netpad.");
    std::filesystem::remove(f.dir / "runs");
    app().settings.dialect = &DialectOf(c.upsystem);
    if (c.command == Command::send) {
      Type("AB012345");
      Type("Title");
      ConfirmAndDismiss();
      app().common_command(Command::send);
    } else {
      if (TopicsWritable(DialectOf(c.upsystem))) {
        Type("Title");
        ConfirmAndDismiss();
      }
      TopicWriter(app().writers);
    }
    FlushPad(app().pad);
    EXPECT_EQ(PadBytes(), c.pad) << static_cast<int>(c.upsystem);
    EXPECT_EQ(f.terminal->keys_left(), 0u);
    EXPECT_TRUE(TemporaryFilesGone());
  }
}

TEST_F(WritersTest, MailToTheUsersOwnIdIsRemarkedOn) {
  BeginText(app().writers);
  Type("to me");
  ConfirmAndDismiss();
  Key(' ');
  MailWriter(app().writers, "PCS00001");
  EXPECT_TRUE(f.Shows(Utf8(u8"自分宛にメールを出すんですか？へんな人ですね")));
  EXPECT_TRUE(PadBytes().starts_with("\r\n*M\r\nPCS00001\r\nto me\r\n"));
}

// Whatever ends a writer without writing leaves no pad and no temporary
// files.
TEST_F(WritersTest, NothingWrittenWhenTheUserDoesNotGoAhead) {
  UseEditor("echo 1 > \"$(dirname \"$0\")/runs\"\n");
  Type("Hello");
  BaseNoteWriter(app().writers, "GENERAL");
  EXPECT_EQ(PadBytes(), "<no pad>");
  EXPECT_EQ(EditorRuns(), 1);
  EXPECT_TRUE(TemporaryFilesGone());
  EXPECT_EQ(f.terminal->keys_left(), 0u);
  EXPECT_TRUE(KeptFiles().empty());
  // An empty title or ESC at the title: the editor never runs.
  std::filesystem::remove(f.dir / "runs");
  Key('\r');
  BaseNoteWriter(app().writers, "GENERAL");
  Key('x');
  Key(0x1b);
  BaseNoteWriter(app().writers, "GENERAL");
  EXPECT_EQ(EditorRuns(), 0);
  EXPECT_EQ(PadBytes(), "<no pad>");
}

// A text the user wrote and did not write to the pad is kept in tmpdir, in
// the characters the editor had it in, and the message says where: "no" at
// the confirmation (any of its keys), giving up over a character Shift-JIS
// cannot write, an editor ended by a signal. Each is a file of its own.
TEST_F(WritersTest, ATextNotWrittenIsKeptAndNamed) {
  const std::string kA = "\xE3\x81\x82";  // "あ" in UTF-8
  const std::string kEmoji = "\xF0\x9F\x98\x80";
  struct Case {
    const char* name;
    std::string editor;
    std::vector<uint8_t> keys;  // after the title, before the notice's key
    std::string kept;
  } cases[] = {
      {"n at the confirmation", "printf '\\343\\201\\202\\n' >> \"$1\"\n", {'n'}, kA + "\n"},
      {"ESC at the confirmation", "printf '\\343\\201\\202\\n' >> \"$1\"\n", {0x1b}, kA + "\n"},
      {"Space at the confirmation", "printf '\\343\\201\\202\\n' >> \"$1\"\n", {' '}, kA + "\n"},
      {"ESC over a character with no Shift-JIS form",
       "printf 'ok\\n\\360\\237\\230\\200\\n' >> \"$1\"\n", {0x1b}, "ok\n" + kEmoji + "\n"},
      {"the editor killed", "printf 'half\\n' >> \"$1\"\nkill -TERM $$\n", {}, "half\n"},
      {"the editor's terminal hung up after a hesitate",
       "if [ -e \"$1.once\" ]; then kill -HUP $$; fi; : > \"$1.once\"; printf 'one\\n' >> \"$1\"\n",
       {0x08}, "one\n"},
  };
  std::vector<std::string> kept_before;
  for (const Case& c : cases) {
    UseEditor(c.editor);
    Type("Hello");
    for (uint8_t k : c.keys) Key(k);
    Key(' ');  // the notice
    BaseNoteWriter(app().writers, "GENERAL");
    std::filesystem::remove(f.dir / "tmp/tavi.tmp.once");
    EXPECT_EQ(PadBytes(), "<no pad>") << c.name;
    EXPECT_TRUE(TemporaryFilesGone()) << c.name;
    EXPECT_EQ(f.terminal->keys_left(), 0u) << c.name;
    std::vector<std::string> kept = KeptFiles();
    ASSERT_EQ(kept.size(), kept_before.size() + 1) << c.name;
    std::string added;
    for (const std::string& name : kept) {
      if (std::find(kept_before.begin(), kept_before.end(), name) == kept_before.end()) added = name;
    }
    EXPECT_EQ(f.Read("tmp/" + added), c.kept) << c.name;
    EXPECT_TRUE(f.Shows(added)) << c.name << "\n" << f.Row(12);
    // The question is answered: it is no longer on screen under the notice.
    EXPECT_FALSE(f.Shows(Utf8(u8"書き込みますか"))) << c.name;
    kept_before = kept;
  }
}

// Hesitate goes back to the editor on the same file; the text of both runs
// is written.
TEST_F(WritersTest, HesitateEditsTheSameFileAgain) {
  Type("Hello");
  Key(0x08);  // [bs]
  ConfirmAndDismiss();
  BaseNoteWriter(app().writers, "GENERAL");
  EXPECT_EQ(EditorRuns(), 2);
  EXPECT_EQ(PadBytes(), "\r\n*W\r\nGENERAL\r\nHello\r\ntyped 1\r\ntyped 2\r\n.\r\n");
}

TEST_F(WritersTest, SubjectOnlyOnNetsWithSubjects) {
  // Without subjects no prompt is shown and the record has no subject line.
  ConfirmAndDismiss();
  Respond(true);
  EXPECT_EQ(PadBytes(), "\r\n*R\r\nGENERAL\r\n12\r\n> quoted\r\ntyped 1\r\n");
  // With subjects an empty one ends the writer before the editor.
  app().log_index.subject_style = 1;
  Key('\r');
  Respond(true);
  EXPECT_EQ(EditorRuns(), 1);
  EXPECT_EQ(f.terminal->keys_left(), 0u);
}

TEST_F(WritersTest, ClosedAndAuthorizeWriteOnlyNotesAreRefused) {
  using logindex::ArticleRecord;
  Key(' ');
  Respond(true, ArticleRecord::kClosed | ArticleRecord::kAuthorizeWriteOnly);
  EXPECT_TRUE(f.Shows(Utf8(u8"このノートはクローズされています")));
  Key(' ');
  Respond(true, ArticleRecord::kAuthorizeWriteOnly, "PCS00002");
  EXPECT_TRUE(f.Shows(Utf8(u8"このノートは Authorize write only です")));
  EXPECT_EQ(EditorRuns(), 0);
  // The note's own author may write.
  ConfirmAndDismiss();
  Respond(true, ArticleRecord::kAuthorizeWriteOnly, "PCS00001");
  EXPECT_EQ(EditorRuns(), 1);
  EXPECT_NE(PadBytes(), "<no pad>");
}

TEST_F(WritersTest, BoardsOfTheRfFileAreAnsweredByTheNotesTitle) {
  f.Write("log/netrf.txt", "OTHER\r\nGENERAL\r\n");
  ConfirmAndDismiss();
  Respond(true);
  EXPECT_EQ(PadBytes(), "\r\n*RF\r\nGENERAL\r\n" + std::string(kTitleSjis) + "\r\n> quoted\r\ntyped 1\r\n");
  // A name with a trailing space is another name.
  std::filesystem::remove(f.dir / "log/netpad.");
  app().pad_state.last_header.clear();
  f.Write("log/netrf.txt", "GENERAL \r\n");
  ConfirmAndDismiss();
  Respond(true);
  EXPECT_TRUE(PadBytes().starts_with("\r\n*R\r\nGENERAL\r\n12\r\n"));
}

// On an upsystem without "*RF" the program ends before the editor opens, so
// nothing typed is lost.
TEST_F(WritersTest, RfBoardOnAnUpsystemWithoutItStopsBeforeTheEditor) {
  f.Write("log/netrf.txt", "GENERAL\r\n");
  app().settings.dialect = &DialectOf(UpSystem::mu);
  EXPECT_EQ(ExitMessageOf([&] { Respond(true); }), "この upsystem では *RF は使えません");
  EXPECT_EQ(EditorRuns(), 0);
  EXPECT_FALSE(f.Exists("tmp/tavi.tmp"));
}

// The note's title comes from the log; a log without it is broken, and that
// is found before the editor opens too.
TEST_F(WritersTest, RfBoardWhoseLogLacksTheTitleStopsBeforeTheEditor) {
  f.Write("log/netrf.txt", "GENERAL\r\n");
  f.Write("log/" + std::string(kLog), "Note 12(GENERAL)\r\n[ RESPONSE: 3 ]\r\n\r\ntext\r\n");
  EXPECT_EQ(ExitMessageOf([&] { Respond(true); }), "ログが破壊されています");
  EXPECT_EQ(EditorRuns(), 0);
}

// The rf file gains the board while the user writes: the stop at the write
// keeps the text and says where it is.
TEST_F(WritersTest, RfRefusalAtTheWriteKeepsTheEditFile) {
  app().settings.dialect = &DialectOf(UpSystem::mu);
  UseEditor("printf 'GENERAL\\r\\n' > \"$(dirname \"$0\")/log/netrf.txt\"\n"
            "printf 'my reply\\n' >> \"$1\"\n");
  Key('y');
  std::string message = ExitMessageOf([&] { Respond(true); });
  EXPECT_EQ(message, "この upsystem では *RF は使えません  (本文は " + f.Path("tmp/tavi.tmp") +
                         " に残してあります)");
  EXPECT_EQ(f.Read("tmp/tavi.tmp"), "> quoted\r\nmy reply\r\n");
  EXPECT_EQ(PadBytes(), "<no pad>");
}

TEST_F(WritersTest, PadThatCannotBeOpenedKeepsTheEditFile) {
  app().settings.padname = f.Path("no-such-dir/netpad.");
  Type("Hello");
  Key('y');
  std::string message = ExitMessageOf([&] { BaseNoteWriter(app().writers, "GENERAL"); });
  EXPECT_EQ(message, app().settings.padname + " がオープンできません  (本文は " +
                         f.Path("tmp/tavi.tmp") + " に残してあります)");
  EXPECT_EQ(f.Read("tmp/tavi.tmp"), "typed 1\r\n");
}

TEST_F(WritersTest, TmpdirThatCannotBeWrittenStopsBeforeAnythingIsTyped) {
  app().settings.edit_file = f.Path("no-such-dir/tavi.tmp");
  app().settings.formatted_file = f.Path("no-such-dir/tavi.fmt");
  Type("Hello");
  EXPECT_EQ(ExitMessageOf([&] { BaseNoteWriter(app().writers, "GENERAL"); }),
            app().settings.edit_file + " がオープンできません");
  EXPECT_EQ(EditorRuns(), 0);
  EXPECT_EQ(PadBytes(), "<no pad>");
}

TEST_F(WritersTest, EditorThatIsNotInstalledWritesNothing) {
  app().settings.editor = "tavi-no-such-editor";
  Type("Hello");
  Key(' ');  // the interpreter's message read
  BaseNoteWriter(app().writers, "GENERAL");
  EXPECT_EQ(f.terminal->suspended_key_count(), 1);
  EXPECT_EQ(PadBytes(), "<no pad>");
  EXPECT_TRUE(TemporaryFilesGone());
}

// The text typed in the terminal's characters reaches the pad in Shift-JIS.
TEST_F(WritersTest, TextTypedInUtf8IsWrittenInShiftJis) {
  UseEditor("printf '\\346\\227\\245\\346\\234\\254\\350\\252\\236\\n' >> \"$1\"\n");  // 日本語
  Type("Hello");
  ConfirmAndDismiss();
  BaseNoteWriter(app().writers, "GENERAL");
  EXPECT_EQ(PadBytes(), "\r\n*W\r\nGENERAL\r\nHello\r\n\x93\xFA\x96\x7B\x8C\xEA\r\n.\r\n");
}

TEST_F(WritersTest, FormattedTextIsTheBody) {
  app().settings.formatter = f.Script("fmt.sh", "sed 's/typed/FORMATTED/' \"$1\"\n");
  Type("Hello");
  ConfirmAndDismiss();
  BaseNoteWriter(app().writers, "GENERAL");
  EXPECT_EQ(PadBytes(), "\r\n*W\r\nGENERAL\r\nHello\r\nFORMATTED 1\r\n.\r\n");
}

// Two encode answers append two encoded files, each after its own "..".
TEST_F(WritersTest, EncodedFilesGoIntoTheBody) {
  f.Write("up/data.bin", "\x01");
  app().settings.encoder = f.Script("enc.sh", "echo \"begin $(basename \"$1\")\"\n");
  Type("Hello");
  for (int i = 0; i < 2; ++i) {
    Key('u');
    f.terminal->AddExtended(kRight);  // "..", then data.bin
    f.terminal->AddChar('\r');
  }
  ConfirmAndDismiss();
  BaseNoteWriter(app().writers, "GENERAL");
  EXPECT_EQ(PadBytes(), "\r\n*W\r\nGENERAL\r\nHello\r\ntyped 1\r\n\r\n..\r\nbegin data.bin\r\n"
                        "\r\n..\r\nbegin data.bin\r\n.\r\n");
}

// In the confirmation the keys that are no answer scroll or go to the
// common commands, but not `send`, which would start a mail over the text
// being written.
TEST_F(WritersTest, SendIsNotTakenInTheConfirmation) {
  Type("Hello");
  Key('r');  // send
  ConfirmAndDismiss();
  BaseNoteWriter(app().writers, "GENERAL");
  EXPECT_EQ(PadBytes(), "\r\n*W\r\nGENERAL\r\nHello\r\ntyped 1\r\n.\r\n");
  EXPECT_EQ(f.terminal->keys_left(), 0u);
}

TEST_F(WritersTest, ConfirmationShowsTitleCaptionAndText) {
  app().log_index.subject_style = 1;
  Type("Re");
  f.terminal->AddExtended(kDown);  // scrolling keys never answer
  f.terminal->AddExtended(kUp);
  Key('n');
  Key(' ');  // the notice of the text kept
  Respond(true);
  EXPECT_NE(f.Row(0).find(Utf8(u8"レスポンス書き込み")), std::string::npos) << f.Row(0);
  EXPECT_NE(f.Row(1).find("GENERAL  Note 12  Re"), std::string::npos) << f.Row(1);
  EXPECT_NE(f.Row(2).find("-=-=-=-="), std::string::npos);
  EXPECT_NE(f.Row(4).find("> quoted"), std::string::npos) << f.Row(4);
  EXPECT_NE(f.Row(5).find("typed 1"), std::string::npos) << f.Row(5);
  // Answered no, the question's row is cleared under the notice (the
  // question itself is seen asked in the write session end to end).
  EXPECT_FALSE(f.Shows(Utf8(u8"書き込みますか？")));
}

TEST_F(WritersTest, HelpInTheConfirmationShowsItsTopicAndAsksAgain) {
  f.Write("tavi.hlp", "@chkwrite\r\nhelp of the write\r\n@other\r\nx\r\n");
  Type("Hello");
  f.terminal->AddExtended(kHelp);
  Key(' ');  // the help page read
  ConfirmAndDismiss();
  BaseNoteWriter(app().writers, "GENERAL");
  EXPECT_EQ(PadBytes(), "\r\n*W\r\nGENERAL\r\nHello\r\ntyped 1\r\n.\r\n");
  EXPECT_EQ(f.terminal->keys_left(), 0u);
}

}  // namespace
}  // namespace tavi
