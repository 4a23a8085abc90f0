/*
 * Tests the close, delete and profile requests through scripted keys, the message rows on screen
 * and the text of the pad file. On sets the reading state directly, so the reader itself is not
 * run. Each key a request should read is queued beforehand; the final checks for leftover keys
 * show that none was skipped.
 */
#include "views/note_requests.h"

#include <gtest/gtest.h>

#include "pad/profile_request.h"
#include "record/note_summary.h"
#include "testing/reader_fixture.h"

namespace tavi {
namespace {

constexpr const char* kPad = "/log/pcpad.";

// Note 12 with its base note and response 3, note 13 with its base note.
class NoteRequestsTest : public ::testing::Test {
 protected:
  // The articles get the indexes 0 for base note 12, 1 for its response 3 and 2 for base note 13.
  NoteRequestsTest() {
    LogArticle third = LogArticle::Of(12, 3);
    third.author = "PCS00002 (はなこ)";
    f.AddLog("pc001.log", LogArticle{}.Text() + third.Text() + LogArticle::Of(13).Text());
    f.Open();
  }
  // Stands on an article as the reader does after loading it.
  void On(long article, std::string_view author_id, uint16_t status = 0) {
    f.app.reading.current_article = article;
    f.app.reading.author.id = std::string(author_id);
    f.app.reading.note = SummarizeNote(f.app.log_index, static_cast<size_t>(article));
    // Set after SummarizeNote, so the status given by the test replaces the one from the log.
    f.app.reading.note.status = status;
  }
  std::string Pad() { return f.File(kPad); }
  std::string MessageRow() { return f.Row(11); }

  ReaderFixture f;
  Settings& s = f.app.settings;
};

// Several rows break more than one rule, and the message must be that of the earliest: row one has
// a response and no userid, and the response rule answers.
TEST_F(NoteRequestsTest, CloseRefusalsComeInTheirOrder) {
  struct Case {
    const char* name;
    long article;
    std::string userid, author;
    uint16_t status;
    std::u8string_view message;
  } cases[] = {
      {"a response, userid empty: the response rule first", 1, "", "PCS00002", 0,
       u8"ベースノート以外では使えません"},
      {"no userid", 0, "", "PCS00001", 0x2000, u8"userid が設定されていません"},
      {"someone else's note", 0, "PCS00002", "PCS00001", 0x2000,
       u8"他人の開いたノートなのでクローズできません"},
      {"closed already", 0, "PCS00001", "PCS00001", 0xA000, u8"既にクローズされています"},
  };
  for (const Case& c : cases) {
    s.userid = c.userid;
    On(c.article, c.author, c.status);
    // If a question followed the refusal, this single key would not be enough for both.
    f.terminal->AddChar('y');  // dismisses the message; nothing is asked
    CloseRequest(f.app.views);
    EXPECT_NE(MessageRow().find(Utf8(c.message)), std::string::npos) << c.name << MessageRow();
    EXPECT_EQ(Pad(), "(none)") << c.name;
  }
  EXPECT_EQ(f.terminal->keys_left(), 0u);
}

TEST_F(NoteRequestsTest, CloseRecordsShareTheirHeaderAndOnlyTwoUpsystemsHaveThem) {
  s.userid = "PCS00001";
  On(0, "PCS00001");
  // Answering no leaves the pad file uncreated.
  f.terminal->AddChar('n');
  CloseRequest(f.app.views);
  EXPECT_NE(MessageRow().find(Utf8(u8"クローズしてよろしいですか？")), std::string::npos);
  EXPECT_EQ(Pad(), "(none)");
  f.terminal->AddChar('y');
  CloseRequest(f.app.views);
  // Article 2 is the base note of note 13, on the same board, so its number joins the record begun
  // for 12.
  On(2, "PCS00001");
  f.terminal->AddChar('y');
  CloseRequest(f.app.views);
  // The closing "." of the shared record is there after the flush, when no further note can join
  // it.
  FlushPad(f.app.pad);
  EXPECT_EQ(Pad(), "\r\n*C\r\nGENERAL\r\n12\r\n13\r\n.\r\n");

  // Elsewhere nothing happens and nothing is asked.
  for (UpSystem other : {UpSystem::KTXzmm, UpSystem::mu, UpSystem::KTXasc}) {
    // No key is queued for these calls, so a question would run out of script and throw.
    s.dialect = &DialectOf(other);
    CloseRequest(f.app.views);
  }
  EXPECT_EQ(Pad(), "\r\n*C\r\nGENERAL\r\n12\r\n13\r\n.\r\n");
}

// As with closing, the rows go through the rules in order. The last three all carry the closed
// status, yet only the one whose userid matches the author reports it.
TEST_F(NoteRequestsTest, DeleteRefusalsAndRecords) {
  s.dialect = &DialectOf(UpSystem::KTXzmm);
  struct Case {
    long article;
    std::string userid, author;
    uint16_t status;
    std::u8string_view message;
  } cases[] = {
      {0, "", "PCS00001", 0, u8"ベースノートでは使えません"},
      {1, "", "PCS00002", 0x2000, u8"userid が設定されていません"},
      {1, "PCS00001", "PCS00002", 0x2000, u8"他人の書いた記事なので削除できません"},
      {1, "PCS00002", "PCS00002", 0x2000, u8"ノートがクローズされています"},
  };
  for (const Case& c : cases) {
    s.userid = c.userid;
    On(c.article, c.author, c.status);
    f.terminal->AddChar(' ');
    DeleteRequest(f.app.views);
    EXPECT_NE(MessageRow().find(Utf8(c.message)), std::string::npos) << MessageRow();
  }
  EXPECT_EQ(Pad(), "(none)");
  // The status falls back to 0, so the note counts as open and the request gets as far as the
  // question.
  On(1, "PCS00002");
  f.terminal->AddChar('y');
  DeleteRequest(f.app.views);
  f.terminal->AddChar('y');
  DeleteRequest(f.app.views);
  // Each delete is a record of its own.
  EXPECT_EQ(Pad(), "\r\n*K\r\nGENERAL\r\n12\r\n3\r\n\r\n*K\r\nGENERAL\r\n12\r\n3\r\n");
  // This dialect has no delete requests; the call must return without reading a key.
  s.dialect = &DialectOf(UpSystem::KTXmmm);
  DeleteRequest(f.app.views);
  EXPECT_EQ(f.terminal->keys_left(), 0u);
}

TEST_F(NoteRequestsTest, ProfileRequestsForTheAuthor) {
  s.userid = "PCS00001";
  f.terminal->AddChar('n');
  ProfileRequest(f.app.screen, f.app.pad, "PCS00002");
  EXPECT_NE(f.Row(11).find(Utf8(u8"プロフィールを読みだしますか？")), std::string::npos) << f.Row(11);
  EXPECT_NE(f.Row(12).find("PCS00002"), std::string::npos);
  f.terminal->AddChar('y');
  ProfileRequest(f.app.screen, f.app.pad, "PCS00002");
  // The user's own id brings up a different question and takes two keys, the answer and one more.
  f.terminal->AddChar('y');
  f.terminal->AddChar(' ');
  ProfileRequest(f.app.screen, f.app.pad, "PCS00001");
  EXPECT_NE(MessageRow().find(Utf8(u8"記憶喪失な人ですか？")), std::string::npos) << MessageRow();
  // Only the two confirmed requests are here, gathered under one header; the one answered with n
  // left nothing.
  EXPECT_EQ(Pad(), "\r\n*PR\r\nPCS00002\r\nPCS00001\r\n");
  s.dialect = &DialectOf(UpSystem::KTXzmm);
  ProfileRequest(f.app.screen, f.app.pad, "PCS00002");
  EXPECT_EQ(f.terminal->keys_left(), 0u);
}

}  // namespace
}  // namespace tavi
