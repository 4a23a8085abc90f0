// The decode command in a real terminal with the real uudecode: the file a
// captured "begin" line names is written inside decdir under a plain name,
// whatever path the line gave it and whatever white space it separates its
// fields with.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "run_program.h"
#include "tmux_session.h"

namespace tavi::testing {
namespace {

std::string FileContent(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Every key of this test changes the screen: the next is sent once it has.
void Press(TmuxSession& tmux, const std::string& key) {
  ASSERT_TRUE(KeyChangingScreen(tmux, key)) << key << "\n" << tmux.ScreenText();
}

// A header line that climbs out of decdir, each with "hello\n" encoded
// after it. An ordinary block later in the article makes the kind uuencode
// where the header itself is no block start for the reader.
struct Block {
  std::string name, lines;
};

void PrintTo(const Block& block, std::ostream* out) { *out << block.name; }

class DecodeE2eTest : public ::testing::TestWithParam<Block> {};

const std::string kUuencodedHello = "&:&5L;&\\*\r\n`\r\nend\r\n";

INSTANTIATE_TEST_SUITE_P(
    Headers, DecodeE2eTest,
    ::testing::Values(Block{"Uuencode", "begin 644 ../../evil\r\n" + kUuencodedHello},
                      Block{"VerticalTabBeforeTheMode", "begin \v644 ../../evil\r\n" + kUuencodedHello},
                      Block{"FormFeedBeforeTheName", "begin 644\f../../evil\r\n" + kUuencodedHello},
                      Block{"Base64", "begin-base64 \f644 \v../../evil\r\naGVsbG8K\r\n====\r\n"}),
    [](const ::testing::TestParamInfo<Block>& info) { return info.param.name; });

TEST_P(DecodeE2eTest, TheFileIsWrittenInsideDecdirUnderAPlainName) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  if (std::system("command -v uudecode >/dev/null 2>&1") != 0) GTEST_SKIP() << "no uudecode";
  TempDir home;
  const std::string h = home.path();
  for (const char* dir : {"/logs", "/work", "/dec", "/dec/sub"}) std::filesystem::create_directory(h + dir);
  home.Write("logs/pc0610.log",
             "MAIN>\r\n \x08<GENERAL>\r\nNote 1(GENERAL)\r\n[ BASENOTE ]\r\nTitle: files\r\n"
             "Bytes: 100  Author: PCS00001 (Taro)  Date : 95/06/10 04:32:02\r\n\r\n"
             "here it is\r\n" + GetParam().lines + "\r\nbye\r\nbegin 644 later\r\n" +
             kUuencodedHello + "\r\n \x08<GENERAL>\r\nMAIN>\r\n");
  home.Write("tavi.cfg", "savertime 0\r\nnetid pc\r\nlogdir " + h + "/logs/\r\nidxdir " + h +
                             "/work/\r\ntmpdir " + h + "/work/\r\ndecdir " + h + "/dec/sub/\r\n");
  TmuxSession tmux(80, 25, h);
  tmux.Start({TAVI_BINARY}, {"TAVIHOME=" + h});
  ASSERT_TRUE(tmux.WaitFor("<GENERAL>")) << tmux.ScreenText();
  Press(tmux, "Right");
  Press(tmux, "Right");
  Press(tmux, "Right");
  Press(tmux, "Enter");
  ASSERT_TRUE(tmux.WaitFor("Num___ Res__")) << tmux.ScreenText();
  Press(tmux, "Enter");
  // Folded to its notice in the reader, and decoded with "_".
  ASSERT_TRUE(tmux.WaitFor(Utf8(u8"* uu encode されたファイルがあります *"))) << tmux.ScreenText();
  Press(tmux, "_");
  ASSERT_TRUE(tmux.WaitFor(Utf8(u8"何かキーを押して下さい"))) << tmux.ScreenText();
  Press(tmux, "Space");
  ASSERT_TRUE(tmux.WaitFor("here it is")) << tmux.ScreenText();
  Press(tmux, "Escape");
  Press(tmux, "Escape");
  ASSERT_TRUE(tmux.WaitFor("<GENERAL>")) << tmux.ScreenText();
  Press(tmux, "Escape");
  EXPECT_EQ(tmux.WaitForExit(), 0);

  EXPECT_EQ(FileContent(h + "/dec/sub/evil"), "hello\n");
  EXPECT_FALSE(std::filesystem::exists(h + "/evil"));
  EXPECT_FALSE(std::filesystem::exists(h + "/dec/evil"));
  // The copy handed to the decoder is gone afterwards.
  EXPECT_FALSE(std::filesystem::exists(h + "/work/tavi.tmp"));
}

}  // namespace
}  // namespace tavi::testing
