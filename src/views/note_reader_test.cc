#include "views/note_reader.h"

#include <gtest/gtest.h>

#include "record/article_log.h"
#include "testing/reader_fixture.h"
#include "testing/test_editor.h"
#include "views/article_decode.h"

namespace tavi {
namespace {

// Board GENERAL: note 12 with its base note and responses 3 (which points
// at "#12") and 12, note 13 with its base note only; then board NEWS with
// note 1. Articles 0-5 in that order.
std::string BoardLog() {
  LogArticle base;
  base.body = {"本文です。", "\x1b[2J\x1b[31m赤\x07"};
  LogArticle third = LogArticle::Of(12, 3);
  third.author = "PCS00002 (はなこ)";
  third.body = {"#12 を見てください"};
  LogArticle twelfth = LogArticle::Of(12, 12);
  twelfth.body = {"十二番目"};
  LogArticle other = LogArticle::Of(13);
  LogArticle news = LogArticle::Of(1);
  news.board = "NEWS";
  return logindex::CrLf({"<GENERAL>"}) + base.Text() + third.Text() + twelfth.Text() +
         other.Text() + logindex::CrLf({"<NEWS>"}) + news.Text() + logindex::CrLf({"<NEWS>", ""});
}

class NoteReaderTest : public ::testing::Test {
 protected:
  NoteReaderTest() {
    f.app.settings.savertime = 0;
    f.AddLog("pc001.log", BoardLog());
    f.Open();
  }
  // Reads article `article` with the keys given; returns what the reader
  // returned. Every key must be used.
  Command Read(long article, std::initializer_list<platform::KeyRecord> keys) {
    f.app.reading.current_article = article;
    for (const auto& k : keys) f.terminal->AddKey(k);
    Command result = NoteReader(f.app.views);
    EXPECT_EQ(f.terminal->keys_left(), 0u);
    return result;
  }
  static platform::KeyRecord Key(char c) { return {0, static_cast<uint8_t>(c), 0}; }
  long Current() const { return f.app.reading.current_article; }
  std::string Row(int row) { return f.Row(row); }

  ReaderFixture f;
  const platform::KeyRecord kEsc = Key(0x1b);
  const platform::KeyRecord kEnter = Key('\r');
  const platform::KeyRecord kSpace = Key(' ');
};

TEST_F(NoteReaderTest, ShowsTheArticleWithItsHeaderAndColour) {
  EXPECT_EQ(Read(0, {kEsc}), Command::escape);
  EXPECT_EQ(Row(0).substr(0, 16), "Note 12(GENERAL)");
  EXPECT_EQ(Row(1).substr(0, 24), "[ BASENOTE with  12Res ]");
  EXPECT_EQ(Row(5).substr(0, 15), Utf8(u8"本文です。"));
  EXPECT_EQ(f.terminal->Attribute(0, 5), f.app.settings.basenotecolor);
  EXPECT_EQ(Row(24).substr(12, 9), " [w]  [r]");
  EXPECT_EQ(f.app.reading.author.handle, "たろう");

  f.app.settings.basenotecolor = attr::kYellow;
  EXPECT_EQ(Read(1, {kEsc}), Command::escape);
  EXPECT_EQ(Row(1).substr(0, 24), "[ RESPONSE:   3 of  12 ]");
  EXPECT_EQ(f.terminal->Attribute(0, 5), kResponseTextAttribute);
}

TEST_F(NoteReaderTest, CapturedControlBytesNeverReachTheTerminal) {
  Read(0, {kEsc});
  for (int row = 0; row < 25; ++row) {
    std::string text = Row(row);
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << row;
    EXPECT_EQ(text.find('\x07'), std::string::npos) << row;
  }
  EXPECT_NE(Row(6).find("[31m"), std::string::npos) << Row(6);
}

TEST_F(NoteReaderTest, MovesAreReturnedWithTheNewCurrentArticle) {
  struct Case {
    long from;
    platform::KeyRecord key;
    Command result;
    long to;
  } cases[] = {
      {0, Key(' '), Command::forward, 1},   // the text fits: at once past its end
      {0, Key('\r'), Command::enter, 1},
      {2, Key('\b'), Command::backward, 1},
      {1, Key('+'), Command::plus, 3},
      {4, Key('-'), Command::minus, 3},
      {1, Key('-'), Command::minus, 0},     // the first note has none before it
      {0, Key('*'), Command::finalres, 2},
      {2, Key('='), Command::basenote, 0},
      {4, Key('\t'), Command::new_f, 5},    // the last new article: past the end
      {0, Key('\\'), Command::top, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Read(c.from, {c.key}), c.result) << c.from << " " << c.key.character;
    EXPECT_EQ(Current(), c.to) << c.from << " " << c.key.character;
  }
  EXPECT_EQ(f.app.reading.furthest_article, 4);
  EXPECT_EQ(Read(1, {Key('c')}), Command::continue_);
  EXPECT_EQ(Current(), 4);
}

TEST_F(NoteReaderTest, JumpOffersTheNumberTheResponseNames) {
  EXPECT_EQ(Read(1, {Key('j'), kEnter}), Command::jmp);
  EXPECT_EQ(Current(), 2);  // response 12
  // A digit starts the jump with itself.
  EXPECT_EQ(Read(2, {Key('3'), kEnter}), Command::jmp);
  EXPECT_EQ(Current(), 1);
  // ESC stays in the article; a number not in the note leaves it current.
  EXPECT_EQ(Read(1, {Key('j'), kEsc, Key('j'), Key('\b'), Key('\b'), Key('7'), kEnter}),
            Command::jmp);
  EXPECT_EQ(Current(), 1);
  // A base note offers nothing.
  EXPECT_EQ(Read(0, {Key('j'), kEnter, kEsc}), Command::escape);
}

TEST_F(NoteReaderTest, JumpBoxShowsTheOffer) {
  f.terminal->AddKey(Key('j'));
  f.app.reading.current_article = 1;
  EXPECT_THROW(NoteReader(f.app.views), platform::ScriptExhausted);
  EXPECT_EQ(f.Text(37, 12, 3), "12 ") << f.Row(12);
  EXPECT_NE(f.Row(11).find(Utf8(u8"ジャンプ")), std::string::npos);
}

TEST_F(NoteReaderTest, SaveQuoteAndSaveAllWriteTheirFiles) {
  EXPECT_EQ(Read(1, {Key('s'), kSpace, kEsc}), Command::escape);
  EXPECT_TRUE(f.File("/log/pcmemo.txt").starts_with("Note 12(GENERAL)\r\n[ RESPONSE: 3 ]\r\n"));
  f.env().Remove("/log/pcmemo.txt");

  EXPECT_EQ(Read(1, {Key('"'), kSpace, kEsc}), Command::escape);
  EXPECT_TRUE(f.File("/log/pcquot.txt").starts_with(
      "- from PCS00002 (はなこ) in <GENERAL> note 12 res 3 -\r\n〉Note 12(GENERAL)\r\n"))
      << f.File("/log/pcquot.txt");

  // Save all: from the current article to the end of its note, into the
  // file named (the personal file offered).
  EXPECT_EQ(Read(1, {Key('S'), kEnter, kSpace, kEsc}), Command::escape);
  std::string memo = f.File("/log/pcmemo.txt");
  EXPECT_NE(memo.find("[ RESPONSE: 3 ]"), std::string::npos);
  EXPECT_NE(memo.find("十二番目\r\n"), std::string::npos);
  EXPECT_EQ(memo.find("[ BASENOTE ]"), std::string::npos);
  EXPECT_EQ(memo.find("Note 13"), std::string::npos);
}

TEST_F(NoteReaderTest, SaveAllWithALongPersonalFileStartsEmpty) {
  std::string name = "/log/" + std::string(59, 'm');  // 64 characters
  f.app.settings.memoname = name;
  f.terminal->AddKey(Key('S'));
  f.app.reading.current_article = 2;
  EXPECT_THROW(NoteReader(f.app.views), platform::ScriptExhausted);
  EXPECT_EQ(f.Row(12).find("/log/"), std::string::npos) << f.Row(12);

  name.pop_back();
  f.app.settings.memoname = name;
  f.terminal->AddKey(Key('S'));
  EXPECT_THROW(NoteReader(f.app.views), platform::ScriptExhausted);
  EXPECT_NE(f.Row(12).find(name), std::string::npos) << f.Row(12);

  // Enter on an emptied name saves nothing.
  f.app.settings.memoname = "/log/x";
  Read(2, {Key('S'), Key('\b'), Key('\b'), Key('\b'), Key('\b'), Key('\b'), Key('\b'), kEnter,
           kEsc});
  EXPECT_EQ(f.File("/log/x"), "(none)");
}

// write and restobase answer the article shown, send mails its author with
// the article quoted, bmail offers files for its author; the article is
// shown again afterwards. The editor adds "reply" to the edit file.
TEST_F(NoteReaderTest, WritingCommandsReachTheWriters) {
  UseAppendingEditor(f.env(), f.app.settings, "reply");
  f.env().AddDirectory("/up");
  f.app.settings.updir = "/up/";
  // write and restobase on response 3 by PCS00002, each written and
  // announced; send with the title "T".
  EXPECT_EQ(Read(1, {Key('w'), Key('y'), kSpace, Key('n'), Key('y'), kSpace, Key('r'), Key('T'),
                     kEnter, Key('y'), kSpace, Key('b'), kEsc, kEsc}),
            Command::escape);
  EXPECT_EQ(Row(1).substr(0, 24), "[ RESPONSE:   3 of  12 ]");  // shown again
  FlushPad(f.app.pad);
  std::string pad = f.File("/log/pcpad.");
  std::string quoted = "\x81\x72#12 を見てください\r\n";  // "〉" and the text
  size_t mail = pad.find("\r\n*M\r\n");
  ASSERT_NE(mail, std::string::npos) << pad;
  std::string responses = pad.substr(0, mail), mails = pad.substr(mail);
  EXPECT_TRUE(responses.starts_with("\r\n*R\r\nGENERAL\r\n12\r\n- from PCS00002 (はなこ) in #3 -\r\n"))
      << responses;
  // The first response quotes, the second (restobase) does not.
  size_t continued = responses.find("..\r\n");
  ASSERT_NE(continued, std::string::npos) << responses;
  EXPECT_NE(responses.substr(0, continued).find(quoted), std::string::npos) << responses;
  EXPECT_EQ(responses.substr(continued), "..\r\nreply\r\n.\r\n");
  EXPECT_TRUE(mails.starts_with("\r\n*M\r\nPCS00002\r\nT\r\n- from PCS00002 (はなこ) in #3 -\r\n"))
      << mails;
  EXPECT_NE(mails.find(quoted), std::string::npos) << mails;
  EXPECT_TRUE(mails.ends_with("reply\r\n.\r\n")) << mails;
  EXPECT_EQ(f.File("/tmp/tavi.tmp"), "(none)");
}

TEST_F(NoteReaderTest, RequestsFromTheReader) {
  f.app.settings.userid = "PCS00001";
  // Read all, close (on the user's base note), profile of the author.
  EXPECT_EQ(Read(0, {Key('d'), Key('x'), kEnter, kSpace, Key('%'), Key('y'), Key('p'), Key('y'),
                     kSpace, kEsc}),
            Command::escape);
  FlushPad(f.app.pad);
  EXPECT_EQ(f.File("/log/pcpad."),
            "*RD\r\nGENERAL\r\n12 x\r\n.\r\n\r\n*C\r\nGENERAL\r\n12\r\n.\r\n\r\n*PR\r\nPCS00001\r\n.\r\n");
  // Close on a response is refused.
  f.env().Remove("/log/pcpad.");
  EXPECT_EQ(Read(1, {Key('%'), kSpace, kEsc}), Command::escape);
  EXPECT_EQ(f.File("/log/pcpad."), "(none)");
}

TEST_F(NoteReaderTest, TheListsAreOpenedFromTheReader) {
  // The note list of the board: ESC there goes back to reading the same
  // article; the cursor's note picked with Enter becomes current.
  EXPECT_EQ(Read(2, {Key('i'), kEsc}), Command::forward);
  EXPECT_EQ(Current(), 2);
  EXPECT_EQ(Read(2, {Key('i'), platform::KeyRecord{9, 0x7F, 0}, kEnter}), Command::forward);
  EXPECT_EQ(Current(), 3);
  EXPECT_EQ(Read(2, {Key('i'), Key('\\')}), Command::top);
  // The response list of the note.
  EXPECT_EQ(Read(0, {Key('t'), platform::KeyRecord{9, 0x7F, 0}, kEnter}), Command::forward);
  EXPECT_EQ(Current(), 1);
}

TEST_F(NoteReaderTest, DecodeRunsTheDecoderAndStays) {
  LogArticle a = LogArticle::Of(20);
  a.body = {"begin 644 ../../evil", "M86)C", "`", "end"};
  f.AddLog("pc002.log", a.Text() + logindex::CrLf({"<GENERAL>", ""}));
  f.Open();
  f.app.settings.decdir = "/tmp/";
  std::vector<std::string> seen;
  f.env().OnCommand([&](std::string_view command) {
    seen.push_back(std::string(command) + " in " + f.env().CurrentDirectory());
    seen.push_back(f.File("/tmp/tavi.tmp"));
    return 0;
  });
  long article = f.ArticleOf(f.Board("GENERAL"), 20);
  EXPECT_EQ(Read(article, {Key('_'), kSpace, kEsc}), Command::escape);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "uudecode /tmp/tavi.tmp in /tmp");
  EXPECT_NE(seen[1].find("\r\nbegin 644 evil\r\n"), std::string::npos) << seen[1];
  EXPECT_EQ(f.terminal->suspended_output(), "\n" + std::string(kPressAnyKey));
}

TEST_F(NoteReaderTest, ALogCutSinceTheScanEndsTheProgramAndChangesNoFile) {
  f.env().AddFile("/log/pcmemo.txt", "kept\r\n");
  std::string log = f.File("/log/pc001.log");
  f.AddLog("pc001.log", log.substr(0, log.find("[ RESPONSE: 12 ]")));
  f.app.reading.current_article = 2;
  EXPECT_EQ(ExitMessageOf([&] { NoteReader(f.app.views); }), kLogRewritten);
  // Cut after the article was shown: the save finds it and the file stays.
  f.AddLog("pc001.log", log);
  int opens = 0;
  f.env().OnOpen([&](std::string_view path) {
    // The file open already keeps what it had: the next open finds it cut.
    if (path == "/log/pc001.log" && ++opens == 1) {
      f.env().AddFile(path, log.substr(0, log.find("[ RESPONSE: 12 ]") + 20));
    }
  });
  f.terminal->AddKey(Key('s'));
  f.app.reading.current_article = 2;
  EXPECT_EQ(ExitMessageOf([&] { NoteReader(f.app.views); }), kLogRewritten);
  EXPECT_EQ(opens, 2);
  EXPECT_EQ(f.File("/log/pcmemo.txt"), "kept\r\n");
}

}  // namespace
}  // namespace tavi
