#include "startup/common_command.h"

#include <gtest/gtest.h>

#include "testing/posix_app_fixture.h"
#include "testing/utf8_literal.h"

namespace tavi {
namespace {

class CommonCommandTest : public ::testing::Test {
 protected:
  CommonCommandTest() { f.Write("up/data.bin", "\x01\x02"); }
  App& app() { return f.app; }
  void Type(std::string_view text) {
    f.terminal->AddText(text);
    f.terminal->AddChar('\r');
  }
  // In the file selector: ".." then data.bin; the first entry after ".."
  // chosen.
  void PickData() {
    f.terminal->AddExtended(kRight);
    f.terminal->AddChar('\r');
  }
  std::string PadBytes() { return f.Read("log/netpad.").value_or("<no pad>"); }

  PosixAppFixture f;
};

// File mails to the id typed: each file confirmed, named without and with
// its directory; a second one to the same id continues the record.
TEST_F(CommonCommandTest, FileMailToTheIdTyped) {
  f.Write("up/more.txt", "x");
  Type("AB012345");
  PickData();
  f.terminal->AddChar('y');
  f.terminal->AddExtended(kRight);  // the cursor stays on data.bin: one more
  f.terminal->AddChar('\r');
  f.terminal->AddChar('y');
  PickData();
  f.terminal->AddChar('n');  // not sent
  f.terminal->AddChar(0x1b);  // the selector left
  app().common_command(Command::bmail);
  FlushPad(app().pad);
  std::string up = f.Path("up/");
  EXPECT_EQ(PadBytes(), "\r\n*B\r\nAB012345\r\ndata.bin\r\n" + up + "data.bin\r\n"
                        "..\r\nmore.txt\r\n" + up + "more.txt\r\n.\r\n");
  EXPECT_EQ(f.terminal->keys_left(), 0u);
}

TEST_F(CommonCommandTest, FileMailToTheUsersOwnIdEndsWithTheRemark) {
  app().settings.userid = "ME000001";
  Type("ME000001");
  f.terminal->AddChar(0x1b);  // no file
  f.terminal->AddChar(' ');
  app().common_command(Command::bmail);
  EXPECT_TRUE(f.Shows(Utf8(u8"マクロの作者さんですか？ 開発頑張って下さい")));
  EXPECT_EQ(PadBytes(), "<no pad>");
}

TEST_F(CommonCommandTest, NoIdTypedDoesNothing) {
  for (Command c : {Command::bmail, Command::profile}) {
    f.terminal->AddChar(0x1b);
    app().common_command(c);
    f.terminal->AddChar('\r');  // empty
    app().common_command(c);
  }
  EXPECT_EQ(PadBytes(), "<no pad>");
  EXPECT_EQ(f.terminal->keys_left(), 0u);
}

TEST_F(CommonCommandTest, ProfileAsksForTheIdOnlyWhereProfilesExist) {
  app().settings.dialect = &DialectOf(UpSystem::mu);
  app().common_command(Command::profile);  // asks nothing
  app().settings.dialect = &DialectOf(UpSystem::KTXmmm);
  Type("AB012345");
  f.terminal->AddChar('y');
  app().common_command(Command::profile);
  FlushPad(app().pad);
  EXPECT_EQ(PadBytes(), "\r\n*PR\r\nAB012345\r\n.\r\n");
}

// The editor gets the pad with its last record closed.
TEST_F(CommonCommandTest, EditClosesTheLastRecordAndHandsThePadToTheEditor) {
  PadWriter(app().pad, "\n*PR\n", "AB012345");
  app().settings.editor = f.Script("ed.sh", "cp \"$1\" \"$(dirname \"$0\")/seen\"\n");
  app().common_command(Command::edit);
  // The editor's copy has Linux line ends; the pad keeps its own.
  EXPECT_EQ(f.Read("seen"), "\n*PR\nAB012345\n.\n");
  EXPECT_EQ(f.Read("log/netpad."), "\r\n*PR\r\nAB012345\r\n.\r\n");
  EXPECT_EQ(app().pad_state.last_header, "");
}

// The command of the net's menu reads the pad with its last record closed.
TEST_F(CommonCommandTest, ExecClosesTheLastRecordBeforeTheCommandRuns) {
  PadWriter(app().pad, "\n*PR\n", "AB012345");
  app().settings.menu = {{"copy", "cp " + f.Path("log/netpad.") + " " + f.Path("seen")}};
  app().common_command(Command::exec);
  EXPECT_EQ(f.Read("seen"), "\r\n*PR\r\nAB012345\r\n.\r\n");
  EXPECT_EQ(app().pad_state.last_header, "");
}

TEST_F(CommonCommandTest, HandleAndMemoAreRoutedToTheAccountRequests) {
  app().settings.dialect = &DialectOf(UpSystem::KTXzmm);
  Type("NEWH");
  f.terminal->AddChar('y');
  app().common_command(Command::handle);
  Type("memo");
  f.terminal->AddChar('y');
  f.terminal->AddChar(' ');  // "書き込みました"
  app().common_command(Command::chgmemo);
  EXPECT_EQ(PadBytes(), "\r\n*HA\r\nNEWH\r\n.\r\n\r\n*MEMO\r\nmemo\r\n.\r\n");
}

}  // namespace
}  // namespace tavi
