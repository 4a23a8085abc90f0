#include "views/read_all_request.h"

#include <gtest/gtest.h>

#include "config/key_binding_parser.h"
#include "config/key_bindings.h"
#include "testing/app_fixture.h"

namespace tavi {
namespace {

class ReadAllRequestTest : public ::testing::Test {
 protected:
  ReadAllRequestTest() {
    SetDefaultBindings(app().settings.bindings);
    app().settings.padname = "/pad";
  }
  App& app() { return fixture_.app; }
  platform::FakeTerminal& keys() { return *fixture_.terminal; }
  // The pad after the last record was closed.
  std::string Pad() {
    FlushPad(app().pad);
    return fixture_.test.env.FileContent("/pad").value_or("(none)");
  }
  // The pad writer announces the record and waits for a key.
  void Request(unsigned note = 12) {
    keys().AddChar(' ');
    RequestReadAll(app().screen, app().pad, "表示", note);
  }
  std::string Screen() {
    std::string screen;
    for (int row = 0; row < 25; ++row) screen += fixture_.Row(row) + "\n";
    return screen;
  }

  AppFixture fixture_;
};

TEST_F(ReadAllRequestTest, TheTypedNameGoesIntoTheRecord) {
  keys().AddText("all.txt");
  keys().AddChar('\r');
  Request();
  EXPECT_EQ(Pad(), "*RD\r\n表示\r\n12 all.txt\r\n.\r\n");
}

TEST_F(ReadAllRequestTest, AskedWithTheNoteListsPromptAndAnEmptyBox) {
  keys().AddChar('\r');
  Request();
  std::string screen = Screen();
  // The notice of the pad writer covers the end of the prompt.
  EXPECT_NE(screen.find(Utf8(u8"│ 一気読み 保存するファ")), std::string::npos) << screen;
  EXPECT_NE(screen.find(Utf8(u8"書き込みました")), std::string::npos) << screen;
  // The name may be empty.
  EXPECT_EQ(Pad(), "*RD\r\n表示\r\n12 \r\n.\r\n");
}

TEST_F(ReadAllRequestTest, EscapeWritesNothing) {
  keys().AddText("all.txt");
  keys().AddChar(0x1B);
  RequestReadAll(app().screen, app().pad, "表示", 12);
  EXPECT_EQ(keys().keys_left(), 0u);
  EXPECT_EQ(Pad(), "(none)");
}

TEST_F(ReadAllRequestTest, TwoRequestsMakeOneList) {
  keys().AddText("a");
  keys().AddChar('\r');
  Request();
  keys().AddText("b");
  keys().AddChar('\r');
  Request(13);
  EXPECT_EQ(Pad(), "*RD\r\n表示\r\n12 a\r\n13 b\r\n.\r\n");
}

}  // namespace
}  // namespace tavi
