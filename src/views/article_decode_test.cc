#include "views/article_decode.h"

#include <gtest/gtest.h>

#include "record/article_loader.h"
#include "record/note_summary.h"
#include "testing/reader_fixture.h"

namespace tavi {
namespace {

// A net of one article with the given text, loaded as the reader shows it;
// the decoder's runs are recorded with the directory and the copy they met.
struct DecodeNet {
  explicit DecodeNet(std::vector<std::string> body) {
    f.app.settings.decdir = "/dec/";
    // The index is moved out while the decoder runs, as it is for every child.
    f.app.settings.swaplevel = 2;
    f.app.settings.swapname = "xms";
    f.env().AddDirectory("/dec");
    f.env().OnCommand([this](std::string_view command) {
      runs.push_back({std::string(command), f.env().CurrentDirectory(),
                      f.File(f.app.settings.edit_file)});
      return 0;
    });
    LogArticle a;
    a.body = std::move(body);
    f.AddLog("pc001.log", a.Text() + logindex::CrLf({"<GENERAL>", ""}));
    f.Open();
    f.app.reading.note = SummarizeNote(f.app.log_index, 0);
    LoadArticle(RecordPartsOf(f.app.views), 0);
  }

  struct Run {
    std::string command, directory, copy;
  };
  ReaderFixture f;
  std::vector<Run> runs;
};

TEST(ArticleDecodeTest, TheDecoderReadsAPlainNameInsideDecdir) {
  struct Case {
    std::string begin, plain;
  } cases[] = {
      {"begin 644 ../../x", "begin 644 x"},
      {"begin 644 /etc/x", "begin 644 x"},
      {"begin 600 ~/.profile", "begin 600 .profile"},
      {"begin 644 -rf", "begin 644 rf"},
      {"begin 644 ok.bin", "begin 644 ok.bin"},
  };
  for (const Case& c : cases) {
    DecodeNet net({"添付です", c.begin, "M86)C", "`", "end", "以上"});
    auto& f = net.f;
    auto& runs = net.runs;
    f.env().ChangeDirectory("/log");
    f.terminal->AddChar(' ');  // the key after the decoder's messages
    DecodeArticle(f.app.views, 0);
    ASSERT_EQ(runs.size(), 1u) << c.begin;
    EXPECT_EQ(runs[0].command, "uudecode /tmp/tavi.tmp");
    EXPECT_EQ(runs[0].directory, "/dec");
    EXPECT_NE(runs[0].copy.find("\r\n" + c.plain + "\r\nM86)C\r\n`\r\nend\r\n以上\r\n"),
              std::string::npos)
        << runs[0].copy;
    if (c.begin != c.plain) {
      EXPECT_EQ(runs[0].copy.find(c.begin), std::string::npos);
    }
    // Back where it was, the copy gone, the prompt shown under the output.
    EXPECT_EQ(f.env().CurrentDirectory(), "/log");
    EXPECT_EQ(f.File("/tmp/tavi.tmp"), "(none)");
    EXPECT_EQ(f.terminal->suspended_output(), "\n" + std::string(kPressAnyKey));
    EXPECT_EQ(f.terminal->keys_left(), 0u);
    // The index came back from the swap.
    EXPECT_EQ(f.app.log_index.article_count(), 1u);
    EXPECT_EQ(f.app.log_index.article(0).note(), 12);
  }
}

TEST(ArticleDecodeTest, TheKindChoosesTheDecoder) {
  DecodeNet net({"<<< foo.lzh for ish file [ 6 ] >>>", "a", "b", "以上"});
  auto& f = net.f;
  auto& runs = net.runs;
  EXPECT_EQ(f.app.pager.block.kind, EncodedBlockKind::kIsh);
  f.terminal->AddChar(' ');
  DecodeArticle(f.app.views, 0);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].command, "ish /tmp/tavi.tmp");

  // No block and no `anotherdecoder`: nothing at all.
  f.app.pager.block = EncodedBlock{};
  DecodeArticle(f.app.views, 0);
  EXPECT_EQ(runs.size(), 1u);
  EXPECT_EQ(f.File("/tmp/tavi.tmp"), "(none)");
  f.app.settings.anotherdecoder = "mydecoder -x";
  f.terminal->AddChar(' ');
  DecodeArticle(f.app.views, 0);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].command, "mydecoder -x /tmp/tavi.tmp");
}

TEST(ArticleDecodeTest, ARelativeCopyIsHandedOverByItsFullPath) {
  DecodeNet net({"begin 644 a", "end"});
  auto& f = net.f;
  auto& runs = net.runs;
  f.app.settings.edit_file = "tavi.tmp";
  f.env().ChangeDirectory("/tmp");
  f.terminal->AddChar(' ');
  DecodeArticle(f.app.views, 0);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].command, "uudecode /tmp/tavi.tmp");
  EXPECT_EQ(f.File("/tmp/tavi.tmp"), "(none)");
}

TEST(ArticleDecodeTest, ADecdirThatCannotBeEnteredRunsNothing) {
  DecodeNet net({"begin 644 a", "end"});
  auto& f = net.f;
  auto& runs = net.runs;
  f.app.settings.decdir = "/missing/";
  f.terminal->AddChar(' ');
  DecodeArticle(f.app.views, 0);
  EXPECT_TRUE(runs.empty());
  EXPECT_NE(f.Row(11).find("/missing/ " + Utf8(u8"がオープンできません")), std::string::npos)
      << f.Row(11);
  EXPECT_EQ(f.File("/tmp/tavi.tmp"), "(none)");
  EXPECT_EQ(f.env().CurrentDirectory(), "/");
}

}  // namespace
}  // namespace tavi
