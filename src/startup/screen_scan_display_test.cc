#include "startup/screen_scan_display.h"

#include <gtest/gtest.h>

#include "config/key_binding_parser.h"
#include "logindex/scanner.h"
#include "testing/screen_fixture.h"

namespace tavi {
namespace {

struct ScreenScan : ScreenFixture {
  ScreenScan() {
    SetDefaultBindings(settings.bindings);
    settings.logdir = "/log/";
    settings.idxdir = "/idx/";
    settings.netid = "pc";
    env.AddDirectory("/idx");
    std::string log;
    for (int n = 1; n <= 3; ++n) {
      log += "Note " + std::to_string(n) +
             "(FOO)\r\n[ BASENOTE ]\r\nFrom : x\r\nDate : 95/06/10 12:00:00\r\ntext\r\n";
    }
    env.AddFile("/log/pc.log", log);
  }
  std::string Scan() {
    try {
      logindex::AllocateLogIndex(settings, index);
      ScreenScanDisplay display(screen);
      logindex::Scan(env, settings, index, display);
      return "";
    } catch (const ProgramExit& e) {
      return e.message;
    }
  }

  logindex::LogIndex index;
};

TEST(ScreenScanDisplayTest, EscapeAsksAndNoScansOn) {
  ScreenScan t;
  t.terminal->AddChar(0x1B);  // waiting at the first poll
  t.terminal->AddChar(' ');   // no
  EXPECT_EQ(t.Scan(), "");
  EXPECT_EQ(t.terminal->keys_left(), 0u);
  EXPECT_EQ(t.index.article_count(), 3u);
  EXPECT_EQ(t.state.status_attribute, t.settings.signalsafe);
  // The last progress mark stands in the middle of the screen.
  EXPECT_NE(t.Text(38, 13, 4), "    ");
}

// A resize while the scan runs draws its frame and message line again at
// the new size, and the scan goes on.
TEST(ScreenScanDisplayTest, AResizeDrawsTheScanScreenAgain) {
  ScreenScan t;
  t.terminal->AddResize(31);  // waiting at the first poll
  EXPECT_EQ(t.Scan(), "");
  EXPECT_EQ(t.index.article_count(), 3u);
  EXPECT_EQ(t.terminal->presented_rows(), 31);
  EXPECT_EQ(t.terminal->Text(1, 30, 1), Utf8(u8"└"));
  // The message line in the middle of the new screen (L = 30, row 14), the
  // last one of the scan.
  EXPECT_EQ(t.terminal->Text(35, 14, 10), Utf8(u8"目次整理中"));
}

TEST(ScreenScanDisplayTest, EscapeAndYesStop) {
  ScreenScan t;
  t.terminal->AddChar(0x1B);
  t.terminal->AddChar(0xDD);  // yes
  EXPECT_EQ(t.Scan(), "中止しました");
  EXPECT_FALSE(t.env.FileContent("/idx/pctavi.idx"));
}

TEST(ScreenScanDisplayTest, DeleteKeyAsksAsEscapeDoes) {
  ScreenScan t;
  t.terminal->AddExtended(5);  // DEL
  t.terminal->AddChar(0xDD);   // yes
  EXPECT_EQ(t.Scan(), "中止しました");
  EXPECT_FALSE(t.env.FileContent("/idx/pctavi.idx"));
}

TEST(ScreenScanDisplayTest, OtherKeysAreSwallowed) {
  ScreenScan t;
  t.terminal->AddChar('x');
  EXPECT_EQ(t.Scan(), "");
  EXPECT_EQ(t.terminal->keys_left(), 0u);
  EXPECT_EQ(t.index.article_count(), 3u);
}

TEST(ScreenScanDisplayTest, AWaitForAnotherScanOfTheNetIsShown) {
  ScreenScan t;
  t.terminal->AddChar('x');  // for the scan's first poll
  std::string screen;
  t.env.HoldLock("/idx/pctavi.lck", [&] {
    for (int row = 0; row <= 24; ++row) screen += t.Row(row) + "\n";
  });
  EXPECT_EQ(t.Scan(), "");
  EXPECT_NE(screen.find(Utf8(u8"別の tavi がこのネットの目次を作成中です。終わるまで待ちます")),
            std::string::npos)
      << screen;
  EXPECT_EQ(t.index.article_count(), 3u);
}

}  // namespace
}  // namespace tavi
