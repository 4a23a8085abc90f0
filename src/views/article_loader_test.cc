/*
 * Builds small capture logs line by line, gives them to the fixture as files, and checks what
 * loading one article leaves in the pager: its lines, the count of header lines, the kind of an
 * encoded block, and the author kept in the reading state. The order is the same in each test: the
 * log is added, `Open` indexes it, and the load then finds the article through that index. A log
 * replaced after `Open` is therefore read with the old index, which is how the tests of a changed
 * log work. The header's length differs by dialect and by article, so much of the checking is
 * about where the header stops and the text starts.
 */
#include "record/article_loader.h"

#include <gtest/gtest.h>

#include "record/article_log.h"
#include "record/note_summary.h"
#include "testing/reader_fixture.h"
#include "views/article_copy.h"

namespace tavi {
namespace {

using Lines = std::vector<std::string>;

// Holds one fixture for the tests that need a single log. Tests that loop over cases build their
// own `ReaderFixture` per case instead, so that no index, setting or pager content carries over
// from one case to the next.
class ArticleLoaderTest : public ::testing::Test {
 protected:
  // Loads article i with its note's summary, as the reader does.
  void Load(size_t i) {
    // The summary is set before the load because the kind line shows values of the whole note,
    // such as its last response number and its closed mark, and not just those of article i.
    f.app.reading.note = SummarizeNote(f.app.log_index, i);
    LoadArticle(RecordPartsOf(f.app.views), i);
  }
  int H() const { return f.app.pager.header_lines; }

  ReaderFixture f;
};

TEST_F(ArticleLoaderTest, BaseNoteWithoutResponsesHeaderAndBody) {
  LogArticle a;
  a.body = {"一行目", "二行目"};
  // The board prompt followed by an empty line ends the article, so neither of them appears among
  // the expected lines.
  f.AddLog("pc001.log", a.Text() + logindex::CrLf({"<GENERAL>", ""}));
  f.Open();
  Load(0);
  EXPECT_EQ(f.PagerLines(), (Lines{"Note 12(GENERAL)", "[ BASENOTE ]", "Title: はじめまして",
                                   "Bytes: 100  Date : 95/06/10 12:34:56  Author: PCS00001 (たろう)",
                                   "", "一行目", "二行目"}));
  // Five lines: the note line, the kind line, the title, the author line and the empty line after
  // it. The text starts at index 5.
  EXPECT_EQ(H(), 5);
  EXPECT_EQ(f.app.reading.author.id, "PCS00001");
  EXPECT_EQ(f.app.reading.author.handle, "たろう");
}

// A 1Ah inside a log is text: the reader shows it where it stands, as the
// control byte it is, and reads on; the copy keeps it and what follows. Only
// the log's last byte is its end mark, which shows as nothing.
TEST_F(ArticleLoaderTest, AnEndMarkInsideTheLogIsText) {
  LogArticle a;
  a.body = {"前\x1A後", "\x1A", "次"};
  f.AddLog("pc001.log", a.Text() + "\x1A");
  f.Open();
  Load(0);
  Lines lines = f.PagerLines();
  EXPECT_EQ(Lines(lines.begin() + H(), lines.end()), (Lines{"前\x1A後", "\x1A", "次"}));
  std::string copy = ArticleCopyText(f.app.views, 0, {});
  EXPECT_EQ(copy.substr(copy.find("たろう)\n")), "たろう)\n\n前\x1A後\n\x1A\n次\n");
}

TEST_F(ArticleLoaderTest, KindLinesCarryTheCountAndTheStatusOfTheLastArticle) {
  LogArticle base, third, last;
  third.response = 3;
  third.author = "PCS00002 (はなこ)";
  last.response = 12;
  // Closed wins over important; the mark comes from the note's last article.
  last.status = " ** Closed ** ** Important **";
  // The response numbers have a gap on purpose. The log holds three articles, yet the kind lines
  // must say 12, so the total comes from the last response's number and not from counting
  // articles. `Load(1)` is the second article in the log, which is response 3.
  f.AddLog("pc001.log", base.Text() + third.Text() + last.Text());
  f.Open();
  Load(1);
  EXPECT_EQ(f.app.pager.Line(1), "[ RESPONSE:   3 of  12 ] ** Closed **");
  EXPECT_EQ(f.app.reading.author.id, "PCS00002");
  Load(0);
  EXPECT_EQ(f.app.pager.Line(1), "[ BASENOTE with  12Res ] ** Closed **");
}

TEST_F(ArticleLoaderTest, TheArticleEndsBeforeTheNextSectionOrAPromptAtItsEnd) {
  struct Case {
    const char* name;
    std::string after;  // what follows the text "本文です。" in the log
    Lines body;
  } cases[] = {
      {"the next note: it and its kind line are dropped", LogArticle::Of(13).Text(), {"本文です。"}},
      {"a board prompt and an empty line", logindex::CrLf({"ふつうの行", "<GENERAL>", "", "x"}),
       {"本文です。", "ふつうの行"}},
      {"a board prompt then another", logindex::CrLf({"<GENERAL>", "<NEWS>"}), {"本文です。"}},
      {"a board prompt before text goes on", logindex::CrLf({"<GENERAL>", "text"}),
       {"本文です。", "<GENERAL>", "text"}},
      {"the log ends after a board prompt", logindex::CrLf({"<GENERAL>"}), {"本文です。"}},
      {"the log ends after text", logindex::CrLf({"最後の行"}), {"本文です。", "最後の行"}},
      {"the log ends at once", "", {"本文です。"}},
      {"the end of the scan", logindex::CrLf({"-- SCAN COMPLETED --", "MAIN>"}), {"本文です。"}},
  };
  // A section line ends the text wherever it stands. A board prompt ends it only when an empty
  // line, another prompt or the end of the log follows; with "text" after it, the prompt itself is
  // kept as text.
  for (const Case& c : cases) {
    ReaderFixture g;
    g.AddLog("pc001.log", LogArticle{}.Text() + c.after);
    g.Open();
    g.app.reading.note = SummarizeNote(g.app.log_index, 0);
    LoadArticle(RecordPartsOf(g.app.views), 0);
    Lines lines = g.PagerLines();
    // The start is capped at the number of lines, so a load that yields fewer than five gives an
    // empty body and a failed comparison, not an iterator past the end.
    EXPECT_EQ(Lines(lines.begin() + std::min<size_t>(5, lines.size()), lines.end()), c.body) << c.name;
    EXPECT_EQ(g.app.pager.header_lines, 5) << c.name;
  }
}

TEST_F(ArticleLoaderTest, AnArticleWithoutTextEndsWithItsHeader) {
  // The header's last line is the line after the author line: here the
  // next note's header, which ends the article at once; it is not shown.
  std::string text = logindex::CrLf({"Note 12(GENERAL)", "[ BASENOTE ]", "Title: t",
                               "Bytes: 1  Date : 95/06/10 12:34:56  Author: A (a)"});
  f.AddLog("pc001.log", text + LogArticle::Of(13).Text());
  f.Open();
  Load(0);
  EXPECT_EQ(f.PagerLines(), (Lines{"Note 12(GENERAL)", "[ BASENOTE ]", "Title: t",
                                   "Bytes: 1  Date : 95/06/10 12:34:56  Author: A (a)"}));
  // One less than the usual five, since the line after the author line belongs to note 13 and is
  // not counted.
  EXPECT_EQ(H(), 4);
}

TEST_F(ArticleLoaderTest, ALongTextEndsWithTheOutOfBufferLine) {
  f.app.settings.viewlinemax = 10;
  LogArticle a;
  for (int i = 0; i < 20; ++i) a.body.push_back("line " + std::to_string(i));
  f.AddLog("pc001.log", a.Text());
  f.Open();
  Load(0);
  Lines lines = f.PagerLines();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[8], "line 2");
  EXPECT_EQ(lines[9], "**  out of buffer  **");
}

// A response on a "Lines" host whose header runs on for `extra` lines
// between its author line and its "Response-To" line.
std::string LongHeaderResponse(int extra) {
  std::string text = logindex::CrLf({"Note 12(GENERAL)", "[ RESPONSE: 2 ]", "Title: t",
                               "Lines: 1  Date: 1995-06-10 12:34:56  Author: A (a)"});
  // Four lines precede these, so "Response-To" has the zero-based index 4 + `extra`: 10 for 6
  // extra lines, 11 for 7.
  for (int i = 0; i < extra; ++i) text += logindex::CrLf({"X-Header: " + std::to_string(i)});
  return text + logindex::CrLf({"Response-To: 1", "", "text"});
}

TEST_F(ArticleLoaderTest, AHeaderLongerThanTheBufferKeepsWhatFits) {
  // viewlinemax 10 and a header of 12 lines: nothing is written past the
  // buffer.
  f.app.settings.viewlinemax = 10;
  f.app.settings.dialect = &DialectOf(UpSystem::KTXzmm);
  f.AddLog("pc001.log", LongHeaderResponse(6));
  f.Open();
  Load(0);
  EXPECT_EQ(f.app.pager.total_lines, 10);
  EXPECT_EQ(H(), 10);
  EXPECT_EQ(f.app.pager.Line(9), "**  out of buffer  **");
  // The author line is at index 3, within the ten lines that fit, so the author is still read.
  EXPECT_EQ(f.app.reading.author.id, "A");
}

TEST_F(ArticleLoaderTest, ElevenHeaderLinesAreTheMostAndTheLogMustNotEndInTheHeader) {
  struct Case {
    std::string log;
    std::string message;
  } cases[] = {
      {LongHeaderResponse(6), "(returned)"},  // "Response-To" is line 10
      {LongHeaderResponse(7), std::string(kOddHeader)},
      {logindex::CrLf({"Note 12(GENERAL)", "[ BASENOTE ]", "Title: t",
                 "Bytes: 1  Date : 95/06/10 12:34:56  Author: A (a)"}),
       std::string(kLogRewritten)},  // no line after the author line
  };
  for (const Case& c : cases) {
    ReaderFixture g;
    g.app.settings.dialect = &DialectOf(UpSystem::KTXzmm);
    g.AddLog("pc001.log", c.log);
    g.Open();
    EXPECT_EQ(ExitMessageOf([&] { LoadArticle(RecordPartsOf(g.app.views), 0); }), c.message);
    // The export goes on with the article's lines as its text, none fixed.
    bool whole = true;
    EXPECT_EQ(
        ExitMessageOf([&] { whole = LoadArticleOrKeepAsText(RecordPartsOf(g.app.views), 0); }),
        "(returned)");
    // The result is true only when the header was read whole. Otherwise the call returns false
    // where `LoadArticle` would have ended the program.
    EXPECT_EQ(whole, c.message == "(returned)");
    Lines lines = g.PagerLines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], "Title: t");
    // Twelve is 4 lines, 6 extra ones, "Response-To" and the empty line after it. Zero means that
    // no line is held as a header.
    EXPECT_EQ(g.app.pager.header_lines, whole ? 12 : 0);
    if (c.message == std::string(kOddHeader)) {
      EXPECT_EQ(lines.back(), "text") << lines.size();
    } else if (!whole) {
      EXPECT_EQ(lines.size(), 4u);
    }
  }
}

TEST_F(ArticleLoaderTest, ALogShortenedOrRewrittenSinceTheScanEndsTheProgram) {
  std::string log = LogArticle{}.Text() + LogArticle::Of(12, 1).Text();
  f.AddLog("pc001.log", log);
  f.Open();
  size_t second = log.size() / 2;  // where the response begins
  struct Case {
    const char* name;
    std::string now;
    std::string message;
  } cases[] = {
      {"shortened before the response", log.substr(0, second - 2), std::string(kLogRewritten)},
      {"cut inside the response's header", log.substr(0, second + 30), std::string(kLogRewritten)},
      {"rewritten with other text", std::string(second, 'x') + logindex::CrLf({"no header here"}) +
                                        std::string(300, '\n'),
       std::string(kOddHeader)},
  };
  for (const Case& c : cases) {
    // Only the file changes here; the index still has the offset from the first scan. The first
    // case ends before that offset, the second reaches it but runs out within the header, and the
    // third is long enough but has no header there.
    f.AddLog("pc001.log", c.now);
    EXPECT_EQ(ExitMessageOf([&] { Load(1); }), c.message) << c.name;
  }
  f.env().Remove("/log/pc001.log");
  EXPECT_EQ(ExitMessageOf([&] { Load(1); }), "/log/pc001.log がオープンできません");
}

TEST_F(ArticleLoaderTest, KTXascMakesTheLineAfterTheHeaderEmpty) {
  f.app.settings.dialect = &DialectOf(UpSystem::KTXasc);
  std::string log = logindex::CrLf({" Note 12(GENERAL)", "[ BASENOTE ]", "From : PCS00001 (たろう)",
                              "Subject: 件名", "Comment: new    Date : 95/06/10 12:34:56",
                              "一行目", "二行目", "NOTES>>"});
  f.AddLog("pc001.log", log);
  f.Open();
  Load(0);
  EXPECT_EQ(f.PagerLines(), (Lines{" Note 12(GENERAL)", "[ BASENOTE ]", "From : PCS00001 (たろう)",
                                   "Subject: 件名", "Comment: new    Date : 95/06/10 12:34:56", "",
                                   "一行目", "二行目"}));
  // Five lines from the log plus the empty line put in after them. "一行目" is not used up by the
  // header and remains the first line of text.
  EXPECT_EQ(H(), 6);
  // The "Date" line is the one the author is read from.
  EXPECT_EQ(f.app.reading.author.id, "********");
}

TEST_F(ArticleLoaderTest, AResponseOnALinesHostReadsOnToResponseTo) {
  std::string log = logindex::CrLf({"Note 12(GENERAL)", "[ BASENOTE ]", "Title: t",
                              "Lines: 1  Date: 1995-06-10 12:34:56  Author: PCS00001 (たろう)", "",
                              "base text", "Note 12(GENERAL)", "[ RESPONSE: 2 ]", "Title: t",
                              "Lines: 1  Date: 1995-06-10 12:34:56  Author: PCS00002 (はなこ)",
                              "Response-To: 1", "", "res text", "<GENERAL>", ""});
  f.app.settings.dialect = &DialectOf(UpSystem::KTXzmm);
  f.AddLog("pc001.log", log);
  f.Open();
  // Checks that the scan recognised this header form, since the longer header of the response
  // below depends on it.
  ASSERT_NE(f.app.log_index.header_style, 0);
  Load(0);
  EXPECT_EQ(H(), 5);
  EXPECT_EQ(f.app.pager.Line(5), "base text");
  Load(1);
  // The response has one header line more than the base note: "Response-To" at index 4, then the
  // empty line.
  EXPECT_EQ(H(), 6);
  EXPECT_EQ(f.app.pager.Line(4), "Response-To: 1");
  EXPECT_EQ(f.PagerLines().back(), "res text");
  EXPECT_EQ(f.app.reading.author.handle, "はなこ");
}

TEST_F(ArticleLoaderTest, AnEncodedBlockIsFoldedAndItsKindKept) {
  LogArticle a;
  a.body = {"添付します", "begin 644 a.bin", "M86)C", "`", "end", "以上"};
  f.AddLog("pc001.log", a.Text());
  f.Open();
  Load(0);
  Lines lines = f.PagerLines();
  // The four lines from "begin" to "end" become a single notice, while the text on both sides
  // stays.
  EXPECT_EQ(Lines(lines.begin() + 5, lines.end()),
            (Lines{"添付します", "* uu encode されたファイルがあります *", "以上"}));
  EXPECT_EQ(f.app.pager.block.kind, EncodedBlockKind::kUuencode);

  // The same log is loaded again without a new scan. Unfolded, it gives 5 header lines and 6 body
  // lines, 11 in all. The kind must be found in this case too, because the decode command chooses
  // its decoder by it.
  f.app.settings.presscode = false;
  Load(0);
  EXPECT_EQ(f.app.pager.total_lines, 11);
  EXPECT_EQ(f.app.pager.block.kind, EncodedBlockKind::kUuencode);
}

}  // namespace
}  // namespace tavi
