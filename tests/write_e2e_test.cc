// Writing in a real terminal: tavi on a generated net under tmux, the
// editor a shell script that records what it was given and appends a line
// of its own, and the pad compared byte for byte after the program ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "run_program.h"
#include "tmux_session.h"

namespace tavi::testing {
namespace {

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// UTF-8 text with LF line ends as the program writes it into the pad:
// Shift-JIS with CR LF.
std::string PadForm(const std::string& utf8) {
  TempDir dir;
  dir.Write("in", utf8);
  std::string sjis = CommandOutput("iconv -f UTF-8 -t CP932 " + ShellQuote(dir.path() + "/in"));
  std::string out;
  for (char c : sjis) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

struct WriteE2eTest : ::testing::Test {
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    std::filesystem::create_directory(home.path() + "/logs");
    std::filesystem::create_directory(home.path() + "/tmp");
    std::string generate = (std::filesystem::path(TAVI_BINARY).parent_path() / "tavi_loggen").string() +
                           " --dir " + home.path() +
                           "/logs --netid demo --seed 5 --days 1 --boards 2 --articles 12"
                           " --mails 2 --topics 2 --host-forms >/dev/null";
    ASSERT_EQ(std::system(generate.c_str()), 0);
    // The editor keeps a copy of the file it was given and adds one line.
    home.Write("ed.sh", "cp \"$1\" \"$(dirname \"$0\")/seen\"\n"
                        "printf '%s\\n' 'E2E \xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF' >> \"$1\"\n");
  }
  void StartTavi(const std::string& extra = "") {
    home.Write("tavi.cfg", "savertime 0\r\neditor sh " + home.path() + "/ed.sh\r\ntmpdir " +
                               home.path() + "/tmp\r\nnetid demo\r\nnetname demo-net\r\nlogdir " +
                               home.path() + "/logs\r\nidxdir " + home.path() + "\r\n" + extra);
    tmux = std::make_unique<TmuxSession>(80, 25, home.path());
    tmux->Start({TAVI_BINARY}, {"TAVIHOME=" + home.path()});
    ASSERT_TRUE(tmux->WaitFor("<GENERAL>")) << tmux->ScreenText();
  }
  // Typed into a prompt, one key at a time.
  void Type(const std::string& text) {
    for (char c : text) Key(*tmux, c == ' ' ? std::string("Space") : "-l " + ShellQuote(std::string(1, c)));
    Key(*tmux, "Enter");
  }
  // The board's note list, the cursor on the first note whose base note was
  // captured; its number.
  int OpenGeneralOnANote() {
    Key(*tmux, "Down");
    Key(*tmux, "Enter");
    EXPECT_TRUE(tmux->WaitFor("Num___ Res__ Openner")) << tmux->ScreenText();
    std::vector<std::string> rows = ListRows(*tmux);
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].size() < 13 || rows[i].find(Utf8(u8"(不明)")) != std::string::npos) continue;
      int note = std::atoi(rows[i].substr(1, 5).c_str());
      if (note <= 0) continue;
      for (size_t k = 0; k < i; ++k) Key(*tmux, "Down");
      EXPECT_TRUE(WaitForReversedLine(*tmux, static_cast<int>(i) + 2)) << tmux->ScreenText();
      return note;
    }
    ADD_FAILURE() << tmux->ScreenText();
    return 0;
  }
  // In the reader, the first note from the cursor on that is neither
  // closed nor authorize write only; its number, 0 when there is none.
  int ReadAWritableNote() {
    for (int i = 0; i < 10; ++i) {
      Key(*tmux, "Enter");
      if (!tmux->WaitFor("(GENERAL)")) break;
      if (tmux->Screen()[1].find("**") == std::string::npos) {
        return std::atoi(tmux->Screen()[0].substr(5).c_str());
      }
      Key(*tmux, "Escape");
      if (!tmux->WaitFor("Num___ Res__ Openner")) break;
      Key(*tmux, "Down");
    }
    return 0;
  }
  // A reply to the first writable note of the reader, written and quit:
  // the pad holds it whole, the temporary files are gone. What the editor
  // was given.
  std::string ReplyFromTheReader(const std::string& extra = "") {
    StartTavi(extra);
    OpenGeneralOnANote();
    int note = ReadAWritableNote();
    EXPECT_GT(note, 0) << tmux->ScreenText();
    Key(*tmux, "w");
    ConfirmWrite();
    EXPECT_TRUE(tmux->WaitFor("Note " + std::to_string(note) + "(GENERAL)")) << tmux->ScreenText();
    Quit(3);
    std::string seen = Seen();
    EXPECT_TRUE(seen.starts_with("- from PCS")) << seen;
    EXPECT_EQ(Pad(), "\r\n*R\r\nGENERAL\r\n" + std::to_string(note) + "\r\n" +
                         PadForm(seen + "E2E " + Utf8(u8"こんにちは") + "\n") + ".\r\n");
    EXPECT_TRUE(TemporaryFilesGone());
    return seen;
  }
  // The write confirmation answered yes, and the notice after it.
  void ConfirmWrite() {
    ASSERT_TRUE(tmux->WaitFor(Utf8(u8"書き込みますか？  [ret] [esc] [bs] [u]"))) << tmux->ScreenText();
    EXPECT_NE(tmux->ScreenText().find("E2E " + Utf8(u8"こんにちは")), std::string::npos)
        << tmux->ScreenText();
    Key(*tmux, "Enter");
    ASSERT_TRUE(tmux->WaitFor(Utf8(u8"書き込みました"))) << tmux->ScreenText();
    Key(*tmux, "Space");
  }
  // A writer that asks for a title first: its key, the prompt, the title
  // typed, the text confirmed.
  void WriteTitled(const std::string& key, std::u8string_view prompt, const std::string& title) {
    Key(*tmux, key);
    ASSERT_TRUE(tmux->WaitFor(Utf8(prompt))) << tmux->ScreenText();
    Type(title);
    ConfirmWrite();
  }
  // Escape until the program ends.
  void Quit(int escapes) {
    for (int i = 0; i < escapes; ++i) Key(*tmux, "Escape");
    EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->ScreenText();
  }
  std::string Pad() { return FileBytes(home.path() + "/logs/demopad."); }
  std::string Seen() { return FileBytes(home.path() + "/seen"); }
  bool TemporaryFilesGone() {
    return !std::filesystem::exists(home.path() + "/tmp/tavi.tmp") &&
           !std::filesystem::exists(home.path() + "/tmp/tavi.fmt");
  }

  TempDir home;
  std::unique_ptr<TmuxSession> tmux;
};

// A reply from the reader: the editor gets the article quoted (in UTF-8,
// the template line first, every line with the quotation prefix) and the
// pad the whole text in Shift-JIS, closed at the net's end.
TEST_F(WriteE2eTest, ReplyFromTheReaderWithQuotation) {
  std::string seen = ReplyFromTheReader();
  EXPECT_NE(seen.find("\n" + Utf8(u8"〉") + "Title: "), std::string::npos) << seen;
  EXPECT_EQ(seen.find('\r'), std::string::npos);
}

// Links planted at the names of the edit and formatted files are removed,
// never followed: the files they point to keep their bytes, and the reply
// is written as without them.
TEST_F(WriteE2eTest, PlantedLinksAtTheTemporaryFilesAreNotFollowed) {
  home.Write("victim-tmp", "keep me\n");
  home.Write("victim-fmt", "keep me too\n");
  std::filesystem::create_symlink(home.path() + "/victim-tmp", home.path() + "/tmp/tavi.tmp");
  std::filesystem::create_symlink(home.path() + "/victim-fmt", home.path() + "/tmp/tavi.fmt");
  ReplyFromTheReader("formatter cat\r\n");
  EXPECT_EQ(FileBytes(home.path() + "/victim-tmp"), "keep me\n");
  EXPECT_EQ(FileBytes(home.path() + "/victim-fmt"), "keep me too\n");
}

// A new base note from the note list: the title asked first, the text
// empty but for what the editor adds, the record closed at once.
TEST_F(WriteE2eTest, NewBaseNoteFromTheNoteList) {
  StartTavi();
  OpenGeneralOnANote();
  WriteTitled("w", u8"ベースノートタイトル", "Offline meeting");
  ASSERT_TRUE(tmux->WaitFor("Num___ Res__ Openner")) << tmux->ScreenText();
  Quit(3);
  EXPECT_EQ(Seen(), "");
  EXPECT_EQ(Pad(), "\r\n*W\r\nGENERAL\r\nOffline meeting\r\n" +
                       PadForm("E2E " + Utf8(u8"こんにちは") + "\n") + ".\r\n");
}

// A mail to an id typed, from the main menu's common commands; the
// signature file's lines come first, its time variables filled.
TEST_F(WriteE2eTest, MailToAnIdFromTheMainMenu) {
  home.Write("logs/demosign.txt", "-- (year2)\r\n");
  StartTavi();
  Key(*tmux, "r");
  ASSERT_TRUE(tmux->WaitFor("ID")) << tmux->ScreenText();
  Type("PCS00099");
  ASSERT_TRUE(tmux->WaitFor(Utf8(u8"メールタイトル"))) << tmux->ScreenText();
  Type("Hello");
  ConfirmWrite();
  ASSERT_TRUE(tmux->WaitFor("<GENERAL>")) << tmux->ScreenText();
  Quit(1);
  std::string seen = Seen();
  EXPECT_TRUE(seen.starts_with("-- ")) << seen;
  EXPECT_EQ(Pad(), "\r\n*M\r\nPCS00099\r\nHello\r\n" +
                       PadForm(seen + "E2E " + Utf8(u8"こんにちは") + "\n") + ".\r\n");
}

// A reply from the mail reader: the mail quoted for the editor, the record
// addressed to the sender the reader shows.
TEST_F(WriteE2eTest, MailReplyFromTheMailReader) {
  StartTavi();
  Key(*tmux, "Right");
  Key(*tmux, "Right");
  Key(*tmux, "Enter");
  ASSERT_TRUE(tmux->WaitFor("Num_ Sender____________________ Title________")) << tmux->ScreenText();
  Key(*tmux, "Enter");
  ASSERT_TRUE(tmux->WaitFor(Utf8(u8"メール 1 of"))) << tmux->ScreenText();
  const std::string sender_line = tmux->Screen()[1];
  ASSERT_EQ(sender_line.rfind("Sender : ", 0), 0u) << sender_line;
  const std::string sender = sender_line.substr(9, sender_line.find(' ', 9) - 9);
  WriteTitled("r", u8"メールタイトル", "Re mail");
  ASSERT_TRUE(tmux->WaitFor(Utf8(u8"メール 1 of"))) << tmux->ScreenText();
  Quit(3);
  std::string seen = Seen();
  EXPECT_TRUE(seen.starts_with(Utf8(u8"〉Number : "))) << seen;
  EXPECT_NE(seen.find("\n" + Utf8(u8"〉Sender : ") + sender + " "), std::string::npos) << seen;
  EXPECT_EQ(Pad(), "\r\n*M\r\n" + sender + "\r\nRe mail\r\n" +
                       PadForm(seen + "E2E " + Utf8(u8"こんにちは") + "\n") + ".\r\n");
  EXPECT_TRUE(TemporaryFilesGone());
}

// A new topic from the topic list (KTXmmm: "*N"), its text empty but for
// what the editor adds.
TEST_F(WriteE2eTest, TopicFromTheTopicList) {
  StartTavi();
  Key(*tmux, "Right");
  Key(*tmux, "Enter");
  ASSERT_TRUE(tmux->WaitFor("Num_ Author____________________ Subject______")) << tmux->ScreenText();
  WriteTitled("w", u8"トピックタイトル", "New topic");
  ASSERT_TRUE(tmux->WaitFor("Num_ Author")) << tmux->ScreenText();
  Quit(2);
  EXPECT_EQ(Seen(), "");
  EXPECT_EQ(Pad(), "\r\n*N\r\nNew topic\r\n" + PadForm("E2E " + Utf8(u8"こんにちは") + "\n") +
                       ".\r\n");
}

// A handle change from the main menu: asked, confirmed, written.
TEST_F(WriteE2eTest, HandleChange) {
  StartTavi();
  Key(*tmux, "h");
  ASSERT_TRUE(tmux->WaitFor(Utf8(u8"新しいハンドル"))) << tmux->ScreenText();
  Type("NEWHANDLE");
  ASSERT_TRUE(tmux->WaitFor(Utf8(u8"ハンドルを変更してよろしいですか？"))) << tmux->ScreenText();
  Key(*tmux, "y");
  ASSERT_TRUE(tmux->WaitFor("<GENERAL>")) << tmux->ScreenText();
  Quit(1);
  EXPECT_EQ(Pad(), "\r\n*HA\r\nNEWHANDLE\r\n");
}

// The pid of the program the pane runs (the shell's one child).
int ProgramPid(TmuxSession& tmux) {
  std::string shell = tmux.Format("#{pane_pid}");
  std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
  int pid = 0;
  children >> pid;
  return pid;
}

// However a session ends after a write (a hang-up of its terminal, a kill
// that runs no code, a fatal stop), its record is closed before the next
// session's: the pad holds two records, each with its "." line, and the
// macro system reads the second as a record of its own.
TEST_F(WriteE2eTest, TheNextSessionsRecordIsSeparateHoweverASessionEnds) {
  struct Case {
    const char* name;
    const char* signal;  // sent to the program; none: a fatal stop
    int exit_code;
  } cases[] = {{"hang-up", "HUP", 128 + 1}, {"kill", "KILL", 128 + 9}, {"fatal stop", nullptr, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(home.path() + "/logs/demopad.");
    std::filesystem::remove(home.path() + "/exit-code");
    StartTavi();
    auto mail = [&](const std::string& id, const std::string& title) {
      Key(*tmux, "r");
      ASSERT_TRUE(tmux->WaitFor("ID")) << tmux->ScreenText();
      Type(id);
      ASSERT_TRUE(tmux->WaitFor(Utf8(u8"メールタイトル"))) << tmux->ScreenText();
      Type(title);
      ConfirmWrite();
      ASSERT_TRUE(tmux->WaitFor("<GENERAL>")) << tmux->ScreenText();
    };
    mail("PCS00011", "First");
    const std::string first = "\r\n*M\r\nPCS00011\r\nFirst\r\n" +
                              PadForm("E2E " + Utf8(u8"こんにちは") + "\n");
    ASSERT_EQ(Pad(), first);
    if (c.signal != nullptr) {
      int pid = ProgramPid(*tmux);
      ASSERT_GT(pid, 0);
      ASSERT_EQ(std::system(("kill -" + std::string(c.signal) + " " + std::to_string(pid)).c_str()), 0);
    } else {
      // The logs cut behind the index's back: the next list read ends the
      // program.
      for (const auto& e : std::filesystem::directory_iterator(home.path() + "/logs")) {
        if (e.path().extension() == ".log") std::filesystem::resize_file(e.path(), 0);
      }
      Key(*tmux, "Down");
      Key(*tmux, "Enter");
    }
    EXPECT_EQ(tmux->WaitForExit(), c.exit_code) << tmux->ScreenText();
    // Only a kill leaves the record open: it runs no code.
    const bool killed = c.signal != nullptr && std::string_view(c.signal) == "KILL";
    EXPECT_EQ(Pad(), killed ? first : first + ".\r\n");
    tmux.reset();
    if (c.signal == nullptr) SetUp();  // the logs again
    std::filesystem::remove(home.path() + "/exit-code");
    StartTavi();
    mail("PCS00012", "Second");
    Quit(1);
    EXPECT_EQ(Pad(), first + ".\r\n\r\n*M\r\nPCS00012\r\nSecond\r\n" +
                         PadForm("E2E " + Utf8(u8"こんにちは") + "\n") + ".\r\n");
    tmux.reset();
  }
}

}  // namespace
}  // namespace tavi::testing
