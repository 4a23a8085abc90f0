/*
 * Runs the account and profile requests against a scripted terminal and compares the pad file byte
 * for byte. Keys are queued before a request is called, in the order its prompt, confirmation and
 * notices read them. Checking that no key is left over then shows that the request asked as often
 * as expected.
 */
#include "pad/account_requests.h"

#include <gtest/gtest.h>

#include "config/key_binding_parser.h"
#include "pad/profile_request.h"
#include "testing/app_fixture.h"

namespace tavi {
namespace {

// Serves both as the padname setting and as the path PadBytes reads, so the two cannot drift
// apart.
constexpr std::string_view kPad = "/log/netpad.";

class AccountRequestsTest : public ::testing::Test {
 protected:
  AccountRequestsTest() {
    SetDefaultBindings(app().settings.bindings);
    app().settings.padname = std::string(kPad);
    f.test.env.AddDirectory("/log");
  }
  App& app() { return f.app; }
  // The marker keeps a pad that was never created apart from one that exists but is empty.
  std::string PadBytes() { return f.test.env.FileContent(kPad).value_or("<no pad>"); }
  // Queues the text and the Enter that ends the input box; the answer to the confirmation must be
  // queued separately, after it.
  void Type(std::string_view text) {
    f.terminal->AddText(text);
    f.terminal->AddChar('\r');
  }
  // Whether any row shows the UTF-8 text.
  bool Shows(std::u8string_view text) {
    for (int row = 0; row < 25; ++row) {
      if (f.Row(row).find(Utf8(text)) != std::string::npos) return true;
    }
    return false;
  }

  AppFixture f;
};

TEST_F(AccountRequestsTest, HandleChangeRecordPerUpsystem) {
  struct Case {
    UpSystem upsystem;
    std::string pad;
  } cases[] = {
      {UpSystem::KTXmmm, "\r\n*HA\r\nNEWHANDLE\r\n"},
      {UpSystem::cctmmm, "\r\n*HA\r\nNEWHANDLE\r\n"},
      {UpSystem::m3_auto, "*HD\r\nNEWHANDLE\r\n"},      // no empty line first
      {UpSystem::KTXzmm, "\r\n*HA\r\nNEWHANDLE\r\n.\r\n"},  // closed at once there
  };
  for (const Case& c : cases) {
    // Pad and remembered header are both reset, so that each case starts afresh and its bytes do
    // not depend on the case before.
    f.test.env.Remove(kPad);
    app().pad_state.last_header.clear();
    app().settings.dialect = &DialectOf(c.upsystem);
    Type("NEWHANDLE");
    f.terminal->AddChar('y');
    HandleChange(app().screen, app().pad);
    EXPECT_TRUE(Shows(u8"ハンドルを変更してよろしいですか？"));
    EXPECT_EQ(PadBytes(), c.pad) << static_cast<int>(c.upsystem);
    EXPECT_EQ(f.terminal->keys_left(), 0u);
  }
}

// Each case stops at a different point: at the dialect check, in the input box or at the
// confirmation. The key lists match that point exactly; for example 'a', Enter, 'n' fills the box,
// accepts it and then refuses.
TEST_F(AccountRequestsTest, RefusalsAndCancelsWriteNothing) {
  struct Case {
    const char* name;
    UpSystem upsystem;
    void (*request)(Screen&, Pad&);
    std::vector<platform::KeyRecord> keys;
    std::u8string message;  // shown and dismissed by the last key, or empty
  } cases[] = {
      {"handle on mu", UpSystem::mu, HandleChange, {{0, 'x', 0}}, u8"upsystem を設定しないと使えません"},
      {"handle on KTXasc", UpSystem::KTXasc, HandleChange, {{0, 'x', 0}},
       u8"upsystem を設定しないと使えません"},
      {"memo on KTXmmm", UpSystem::KTXmmm, MemoChange, {{0, 'x', 0}},
       u8"KTXzmm 以外は使用できません."},
      {"handle box left with ESC", UpSystem::KTXmmm, HandleChange,
       {{0, 'a', 0}, {0, 0x1b, 0}}, u8""},
      {"handle box left empty", UpSystem::KTXmmm, HandleChange, {{0, '\r', 0}}, u8""},
      {"handle box left with an arrow", UpSystem::KTXmmm, HandleChange,
       {{0, 'a', 0}, {6, 0x7f, 0}}, u8""},
      {"handle not confirmed", UpSystem::KTXmmm, HandleChange,
       {{0, 'a', 0}, {0, '\r', 0}, {0, 'n', 0}}, u8""},
      {"memo not confirmed", UpSystem::KTXzmm, MemoChange,
       {{0, 'a', 0}, {0, '\r', 0}, {0, 0x1b, 0}}, u8""},
  };
  for (const Case& c : cases) {
    app().settings.dialect = &DialectOf(c.upsystem);
    for (const platform::KeyRecord& k : c.keys) f.terminal->AddKey(k);
    c.request(app().screen, app().pad);
    // An empty text would be found in the first row, so the check would prove nothing for the
    // silent cancels.
    if (!c.message.empty()) {
      EXPECT_TRUE(Shows(c.message)) << c.name;
    }
    EXPECT_EQ(PadBytes(), "<no pad>") << c.name;
    EXPECT_EQ(f.terminal->keys_left(), 0u) << c.name;
  }
}

// Two different records in a row on KTXzmm: the memo already ends with its own "." line, so the
// handle record begins with its usual empty line and header.
TEST_F(AccountRequestsTest, MemoIsClosedAtOnceAndTheNextRecordFollowsDirectly) {
  app().settings.dialect = &DialectOf(UpSystem::KTXzmm);
  Type("hello memo");
  f.terminal->AddChar('y');
  f.terminal->AddChar('x');  // the "*MEMO" record is announced, as every "*M..." is
  MemoChange(app().screen, app().pad);
  EXPECT_TRUE(Shows(u8"書き込みました"));
  Type("NEWH");
  f.terminal->AddChar('y');
  HandleChange(app().screen, app().pad);
  // The expected bytes hold a single "." after NEWH, so flushing a record that is already closed
  // must not add a second.
  FlushPad(app().pad);
  EXPECT_EQ(PadBytes(), "\r\n*MEMO\r\nhello memo\r\n.\r\n\r\n*HA\r\nNEWH\r\n.\r\n");
}

// Both ids stand under one "*PR" header, with one "." after the last of them. The refused third
// request must leave no trace between them and that end.
TEST_F(AccountRequestsTest, ProfileRequestsInARowShareOneHeader) {
  app().settings.dialect = &DialectOf(UpSystem::cctmmm);
  app().settings.userid = "ME000001";
  f.terminal->AddChar('y');
  ProfileRequest(app().screen, app().pad, "AB012345");
  EXPECT_TRUE(Shows(u8"プロフィールを読みだしますか？"));
  // The id differs from userid, so the remark about asking for one's own profile must stay away.
  EXPECT_FALSE(Shows(u8"記憶喪失な人ですか"));
  // The user's own id: written, then the remark.
  f.terminal->AddChar('\r');
  // Enter has confirmed the request just as 'y' did before; this second key dismisses the remark.
  f.terminal->AddChar('x');
  ProfileRequest(app().screen, app().pad, "ME000001");
  EXPECT_TRUE(Shows(u8"違ってたらごめんなさい。記憶喪失な人ですか？"));
  // Not confirmed: nothing.
  f.terminal->AddChar('n');
  ProfileRequest(app().screen, app().pad, "CD000000");
  FlushPad(app().pad);
  EXPECT_EQ(PadBytes(), "\r\n*PR\r\nAB012345\r\nME000001\r\n.\r\n");
  EXPECT_EQ(f.terminal->keys_left(), 0u);
}

// No key is queued and no notice is expected, unlike a handle or memo request on a host that lacks
// it. KTXzmm and m3_auto are included although they accept a handle change.
TEST_F(AccountRequestsTest, ProfileElsewhereDoesNothingSilently) {
  for (UpSystem up : {UpSystem::KTXzmm, UpSystem::mu, UpSystem::m3_auto, UpSystem::KTXasc}) {
    app().settings.dialect = &DialectOf(up);
    ProfileRequest(app().screen, app().pad, "AB012345");  // reads no key
    EXPECT_EQ(PadBytes(), "<no pad>");
  }
}

}  // namespace
}  // namespace tavi
