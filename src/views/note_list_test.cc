#include "views/note_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/key_bindings.h"
#include "testing/net_fixture.h"
#include "testing/test_editor.h"

namespace tavi {
namespace {

std::string Spaces(size_t n) { return std::string(n, ' '); }

// What the note list shows of a note: its mark, number, response count,
// opener (right-aligned in 19 columns) and title (41 columns), as UTF-8;
// `opener_columns` and `title_columns` are the display widths.
std::string NoteRow(std::string_view mark, std::string_view numbers, std::string_view opener,
                    int opener_columns, std::string_view title, int title_columns) {
  // The widths are passed in because a UTF-8 byte count is not a column count: "(たろう)" takes 8
  // columns, so 11 blanks precede it. They must not exceed 19 and 41, as a negative difference
  // would become a huge size_t. With a mark of 1 column and numbers of 11 the row comes to 1 + 11
  // + 1 + 19 + 1 + 41 = 74 columns, the default width of Line().
  return std::string(mark) + std::string(numbers) + " " + Spaces(19 - opener_columns) +
         std::string(opener) + " " + std::string(title) + Spaces(41 - title_columns);
}

// Holds one program on a fake terminal and file system for each test. Tests pick a log with
// TwoBoards() or ManyNotes(), or write their own and call net.Scan(), before they open a list.
class NoteListTest : public ::testing::Test {
 protected:
  NoteListTest() {
    // Two topics, so that a test can tell that the list opens "index" and not simply the whole
    // file.
    help_text_ = "@index\r\n一覧のヘルプです\r\n@view\r\n別の項目\r\n";
    net.test.env.AddFile("/tavi/tavi.hlp", help_text_);
  }

  App& app() { return net.app; }
  platform::FakeTerminal& keys() { return *net.terminal; }
  // A reference into the program's state: tests set it to choose where the list opens and read it
  // afterwards to see what was picked.
  long& current() { return app().reading.current_article; }

  // The parts the views take, with the common commands recorded.
  ViewParts Parts() {
    // The initializers are positional and must follow the member order of ViewParts. record_ takes
    // the place of the common command handler, so a command sent there has no effect beyond being
    // noted.
    return ViewParts{app().screen, app().log_index, app().list,    app().reading, app().pager,
                     app().pad,    app().commands,  record_,       app().writers};
  }
  Command Notes(int board) {
    // A named local, because the views take ViewParts by non-const reference and keep that
    // reference while they run.
    ViewParts parts = Parts();
    return NoteList(parts, board);
  }
  Command Responses(int board, int note) {
    ViewParts parts = Parts();
    return ResponseList(parts, board, note);
  }
  // The keys, then ESC to leave; the list must end with escape.
  void NotesWithKeys(int board, const std::vector<platform::KeyRecord>& script) {
    // The ESC comes after the script, so a key that ended the list early would show up as another
    // command or as keys left over. ESC itself does not touch the current article; what current()
    // holds afterwards comes from the list's opening or from the script.
    for (const auto& key : script) keys().AddKey(key);
    keys().AddChar(0x1B);
    EXPECT_EQ(Notes(board), Command::escape);
    EXPECT_EQ(keys().keys_left(), 0u);
  }

  // The text of list line i (screen line i + 2) from column 3.
  std::string Line(int i, int columns = 74) { return net.Text(3, i + 2, columns); }
  // The list line drawn with the cursor, or -1.
  int CursorLine() {
    net.Row(0);
    for (int i = 0; i + 2 < app().screen_state.cells.last_row(); ++i) {
      // Only the first text column is looked at, so this relies on the cursor colour setting the
      // reverse bit there and on ordinary rows not having it.
      if (net.terminal->Attribute(3, i + 2) & attr::kReverse) return i;
    }
    return -1;
  }

  // A board FOO with notes 12 (two responses), 15 (closed, its base note
  // only) and 20, and a board BAR.
  void TwoBoards() {
    // Counted from 0 in this order, note 12 is articles 0 to 2, note 15 is 3, note 20 is 4 and
    // BAR's note 3 is 5. The tests depend on FOO coming first and BAR directly after it: current()
    // = 0 means the first row of FOO, and running off the end of FOO lands on BAR.
    net.AddArticles("pc0610.log",
                    {{.note = 12, .title = "夏のオフ会"},
                     {.note = 12, .response = 1, .handle = "はなこ"},
                     {.note = 12, .response = 2, .handle = "Ken"},
                     {.note = 15, .title = "ソフトの件", .handle = "はなこ", .status = "** Closed **"},
                     {.note = 20, .title = "日記", .id = "HANA0002", .handle = "Ken"},
                     {.board = "BAR", .note = 3}});
    net.Scan();
  }
  // One board of `notes` notes numbered from 1, each with its base note.
  void ManyNotes(int notes) {
    std::vector<TestArticle> articles;
    // Numbering from 1 without gaps makes the note on list line i equal to top_row + i + 1, which
    // the scrolling tests use to check each line.
    for (int n = 1; n <= notes; ++n) articles.push_back({.note = n, .title = "T" + std::to_string(n)});
    app().settings.logmax = 16000;
    net.AddArticles("pc0610.log", articles);
    net.Scan();
  }
  // The note number shown on list line i.
  int NoteOnLine(int i) { return std::stoi(Line(i, 12).substr(1, 5)); }

  platform::KeyRecord Key(uint8_t c) { return {0, c, 0}; }
  // For keys without a character: the code goes in the first field, and 0x7F stands where Key()
  // puts the character. The last field carries the SHIFT bit, which the list reads separately from
  // the command to choose between a short and a long move.
  platform::KeyRecord Extended(uint8_t k, bool shift = false) {
    return {k, 0x7F, static_cast<uint8_t>(shift ? platform::kShiftBit : 0)};
  }

  NetFixture net;
  std::vector<Command> common_;
  // common_ grows over all the visits of a test and is not cleared between them, so an expected
  // vector must cover everything since the test began.
  CommonCommandHandler record_ = [this](Command c) { common_.push_back(c); };
  std::string help_text_;
};

TEST_F(NoteListTest, OneRowPerNoteWithCountOpenerAndTitle) {
  TwoBoards();
  int foo = net.Board("FOO");
  current() = net.ArticleOf(foo, 12);
  keys().AddChar(0x1B);
  EXPECT_EQ(Notes(foo), Command::escape);
  EXPECT_NE(net.Row(0).find(" FOO "), std::string::npos) << net.Row(0);
  EXPECT_EQ(net.Text(3, 1, 46), "Num___ Res__ Openner____________ Title________");
  // The title counts 11 columns: one leading blank and five double-byte characters.
  EXPECT_EQ(Line(0), NoteRow(" ", "   12     2", Utf8(u8"(たろう)"), 8, Utf8(u8" 夏のオフ会"), 11));
  // A closed note is marked; a note of only its base note has no responses.
  EXPECT_EQ(Line(1), NoteRow("%", "   15     0", Utf8(u8"(はなこ)"), 8, Utf8(u8" ソフトの件"), 11));
  EXPECT_EQ(Line(2), NoteRow(" ", "   20     0", "(Ken)", 5, Utf8(u8" 日記"), 5));
  EXPECT_EQ(Line(3), Spaces(74));
  EXPECT_EQ(app().list.row_count, 3u);
  EXPECT_EQ(app().list.kind, ListKind::kNotes);
}

TEST_F(NoteListTest, NotesWithoutTheirBaseNoteHaveNoKnownOpener) {
  // The count shown for note 4 is 5, the number of its last response, although only two responses
  // were captured. The title is that of the first captured article. The opener stays unknown even
  // where a response names its author, because only a base note tells who opened the note.
  net.AddArticles("pc0610.log", {{.note = 4, .response = 2, .title = "続き"},
                                 {.note = 4, .response = 5, .handle = "はなこ"},
                                 {.note = 9, .response = 1, .title = "別件", .handle = "Ken"}});
  net.Scan();
  keys().AddChar(0x1B);
  Notes(0);
  EXPECT_EQ(Line(0), NoteRow(" ", "    4     5", Utf8(u8"(不明)"), 6, Utf8(u8" 続き"), 5));
  EXPECT_EQ(Line(1), NoteRow(" ", "    9     1", Utf8(u8"(不明)"), 6, Utf8(u8" 別件"), 5));
}

TEST_F(NoteListTest, AnEmptyBoardShowsItsHeaderAndNoRows) {
  // EMPTY is listed by its prompt and by a deleted article, with nothing
  // captured.
  net.AddLog("pc0610.log", logindex::CrLf({"<EMPTY>", "Note 3(EMPTY)", "[ BASENOTE ]",
                                      "** 削除されています **", "", "-- SCAN COMPLETED --"}) +
                               ArticleText({.board = "FOO"}));
  net.Scan();
  int empty = net.Board("EMPTY");
  // These are the commands that end the list and would otherwise pick an article. With no rows
  // there is no cursor article to read, so each must return while leaving current() alone.
  for (Command c : {Command::enter, Command::forward, Command::new_f, Command::L}) {
    SCOPED_TRACE(static_cast<int>(c));
    current() = static_cast<long>(app().log_index.article_count());  // as a visit sets it
    // Movement keys and the request key run first, so every ending command is also tried after
    // they have acted on a list without rows.
    keys().AddExtended(kDown);
    keys().AddExtended(kRight);
    keys().AddExtended(kLeft, platform::kShiftBit);
    keys().AddChar('d');  // no note to ask for
    keys().AddChar(c == Command::enter ? '\r' : c == Command::forward ? ' ' : c == Command::L ? 'L' : '\t');
    EXPECT_EQ(Notes(empty), c);
    EXPECT_EQ(current(), static_cast<long>(app().log_index.article_count()));
  }
  EXPECT_EQ(net.Text(3, 1, 46), "Num___ Res__ Openner____________ Title________");
  EXPECT_EQ(Line(0), Spaces(74));
  EXPECT_EQ(CursorLine(), -1);
  // No pad file may appear: 'd' on an empty list must not queue a request.
  EXPECT_FALSE(net.test.env.FileContent("/log/pcpad.").has_value());
}

TEST_F(NoteListTest, AShortListMovesOnlyTheCursor) {
  TwoBoards();
  struct Case {
    std::vector<platform::KeyRecord> keys;
    int cursor;
  } cases[] = {
      {{Extended(kRight)}, 2},
      {{Extended(kRight), Extended(kRight)}, 2},
      {{Extended(kRight), Extended(kRight), Extended(kDown)}, 2},
      {{Extended(kRight), Extended(kLeft)}, 0},
      {{Extended(kRight), Extended(kLeft), Extended(kLeft), Extended(kUp)}, 0},
      {{Extended(kRight, true)}, 2},
      {{Extended(kDown), Extended(kLeft, true)}, 0},
      {{Extended(kDown, true)}, 2},
      {{Extended(kDown), Extended(kUp)}, 0},
  };
  // The list stays stored between the cases, but its cursor does not: each visit derives it from
  // current(), so setting that to 0 starts every case on row 0. Three rows fit on one page, so a
  // page key goes to the first or last row and a SHIFT move of three rows stops there as well.
  for (const Case& c : cases) {
    current() = 0;
    NotesWithKeys(net.Board("FOO"), c.keys);
    EXPECT_EQ(app().list.top_row, 0u);
    EXPECT_EQ(app().list.cursor_line, c.cursor);
    EXPECT_EQ(CursorLine(), c.cursor);
    EXPECT_EQ(NoteOnLine(0), 12);
  }
}

TEST_F(NoteListTest, TheCursorStartsOnTheNoteOfTheCurrentArticle) {
  TwoBoards();
  int foo = net.Board("FOO"), bar = net.Board("BAR");
  // `placed` is where opening the list alone must leave the current article, since the only key
  // sent is ESC.
  struct Case {
    long current;
    int board;
    int cursor;
    long placed;
  } cases[] = {
      {net.ArticleOf(foo, 12, 1), foo, 0, net.ArticleOf(foo, 12, 1)},  // in the middle of a note
      {net.ArticleOf(foo, 12, 2), foo, 0, net.ArticleOf(foo, 12, 2)},
      {net.ArticleOf(foo, 20), foo, 2, net.ArticleOf(foo, 20)},
      // Before the board: moved onto its first article.
      {net.ArticleOf(foo, 20), bar, 0, net.ArticleOf(bar, 3)},
      {-1, foo, 0, net.ArticleOf(foo, 12)},  // a reading that ran back past the first article
      // After the board: moved to the end, the cursor on its last note.
      {net.ArticleOf(bar, 3), foo, 2, static_cast<long>(app().log_index.article_count())},
  };
  // Opening moves the article forward until it is on the board, then takes the last row that
  // starts at or before it. FOO's rows start at articles 0, 3 and 4. From article 1 the first
  // later start is row 1, so the cursor goes to row 0. From BAR's article 5 the search runs to the
  // end, 6, which is past every start, so the cursor goes to row 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    current() = c.current;
    NotesWithKeys(c.board, {});
    EXPECT_EQ(CursorLine(), c.cursor);
    EXPECT_EQ(current(), c.placed);
  }
}

TEST_F(NoteListTest, PickingARowSetsTheCurrentArticle) {
  TwoBoards();
  int foo = net.Board("FOO");
  // Old: note 12 and its first response; new: the rest.
  net.SetLastLogin(NetFixture::June(10));
  // Only note 12's second response and note 20 are given a date after the last login.
  app().log_index.article(static_cast<size_t>(net.ArticleOf(foo, 12, 2))).set_date(NetFixture::June(11));
  app().log_index.article(static_cast<size_t>(net.ArticleOf(foo, 20))).set_date(NetFixture::June(11));
  // The dates were changed after the login was set, so the flags have to be computed again before
  // the list asks for them.
  app().log_index.ComputeNewFlags(NetFixture::June(10));
  struct Case {
    uint8_t key;
    int down;
    Command command;
    long current;
  } cases[] = {
      {'\r', 0, Command::enter, net.ArticleOf(foo, 12)},
      {' ', 2, Command::forward, net.ArticleOf(foo, 20)},
      // On to the first new article from the row on.
      {'\t', 0, Command::new_f, net.ArticleOf(foo, 12)},  // the base note is new with its response
      {'L', 1, Command::L, net.ArticleOf(foo, 20)},
      // None new after the row: the end of the board.
      {'\t', 2, Command::new_f, net.ArticleOf(foo, 20)},
  };
  // The search for a new article tests the cursor row's own article first. From row 0, article 0
  // already counts as new and is kept. From row 1, article 3 is old and the search goes on to 4.
  // From row 2, article 4 is itself new and stays.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    current() = 0;
    for (int i = 0; i < c.down; ++i) keys().AddExtended(kDown);
    keys().AddChar(c.key);
    EXPECT_EQ(Notes(foo), c.command);
    EXPECT_EQ(current(), c.current);
  }
  // Nothing new from note 15 on but note 20: new_f from note 15 stops there.
  app().log_index.article(static_cast<size_t>(net.ArticleOf(foo, 20))).set_date(NetFixture::June(9));
  // current() is still note 20 from the last case, so the cursor opens on row 2 and Down cannot
  // move it further. Note 20 is now old, so the search passes article 4 and stops at article 5,
  // the first one outside FOO. The current article is thus left on the next board.
  app().log_index.ComputeNewFlags(NetFixture::June(10));
  keys().AddExtended(kDown);
  keys().AddChar('\t');
  EXPECT_EQ(Notes(foo), Command::new_f);
  EXPECT_EQ(current(), net.ArticleOf(net.Board("BAR"), 3));
}

TEST_F(NoteListTest, JumpToANoteByNumber) {
  TwoBoards();
  int foo = net.Board("FOO");
  current() = 0;
  // A digit opens the prompt with that digit in it.
  keys().AddChar('1');
  keys().AddChar('5');
  keys().AddChar('\r');
  // A successful jump returns forward although that key was not pressed, so the caller goes on to
  // read the article just as if its row had been picked.
  EXPECT_EQ(Notes(foo), Command::forward);
  EXPECT_EQ(current(), net.ArticleOf(foo, 15));
}

TEST_F(NoteListTest, JumpToANumberNotOnTheBoardStays) {
  TwoBoards();
  int foo = net.Board("FOO");
  current() = 0;
  NotesWithKeys(foo, {});
  // The picture of an undisturbed visit, against which each failed jump is compared.
  const std::string before = net.Screen();
  struct Case {
    std::vector<platform::KeyRecord> keys;
  } cases[] = {
      {{Key('3'), Key('\r')}},                 // note 3 is on BAR
      {{Key('j'), Key('\r')}},                 // nothing typed
      {{Key('9'), Key(0x1B)}},                 // given up
      {{Key('1'), Key('2'), Extended(kDown), Key(0x1B)}},  // the arrows ask again
      {{Key('j'), Key('x'), Key('\r')}},       // no number
  };
  // A failed jump keeps the list open, so the ESC added by NotesWithKeys is still needed. Where a
  // case has its own ESC, that one closes only the prompt. An arrow key ends the input box but not
  // the jump: the prompt comes back with its digits until Enter or ESC.
  for (const Case& c : cases) {
    NotesWithKeys(foo, c.keys);
    EXPECT_EQ(current(), 0);
    EXPECT_EQ(net.Screen(), before);  // redrawn: the prompt is gone
  }
}

TEST_F(NoteListTest, ReadAllRequestForTheNoteUnderTheCursor) {
  TwoBoards();
  current() = 0;
  // These keys are read before the ESC that NotesWithKeys adds: 'd' opens the request, the text is
  // its file name, and Enter confirms it.
  keys().AddExtended(kDown);
  keys().AddChar('d');
  keys().AddText("all.txt");
  keys().AddChar('\r');
  keys().AddChar(' ');  // the pad writer's notice
  NotesWithKeys(net.Board("FOO"), {});
  FlushPad(app().pad);
  // The request names note 15, the row under the cursor, while the current article is still in
  // note 12.
  EXPECT_EQ(net.test.env.FileContent("/log/pcpad."), "*RD\r\nFOO\r\n15 all.txt\r\n.\r\n");
  EXPECT_EQ(net.Screen().find(Utf8(u8"書き込みました")), std::string::npos);
  EXPECT_EQ(CursorLine(), 1);
}

// write opens a new base note on the board; restobase belongs to the
// response list: here it is a common command.
TEST_F(NoteListTest, WriteOpensANewBaseNote) {
  TwoBoards();
  UseAppendingEditor(net.test.env, app().settings);
  current() = 0;
  keys().AddChar('w');
  keys().AddText("New note");
  keys().AddChar('\r');
  // 'y' answers the question whether to write, and the blank dismisses the notice after it.
  keys().AddChar('y');
  keys().AddChar(' ');
  NotesWithKeys(net.Board("FOO"), {});
  EXPECT_EQ(net.test.env.FileContent("/log/pcpad."), "\r\n*W\r\nFOO\r\nNew note\r\ntext\r\n.\r\n");
  EXPECT_TRUE(common_.empty());
  // Redrawn after the writer.
  EXPECT_EQ(net.Screen().find(Utf8(u8"書き込みますか")), std::string::npos) << net.Screen();
  NotesWithKeys(net.Board("FOO"), {Key('n')});
  EXPECT_EQ(common_, std::vector<Command>{Command::restobase});
}

TEST_F(NoteListTest, HelpShowsTheListTopic) {
  TwoBoards();
  current() = 0;
  // The script ends while the help waits for a key, so the exception leaves the help on the screen
  // where it can be checked. The second visit closes it with a blank and must show the list again.
  keys().AddExtended(kHelp);
  EXPECT_THROW(Notes(net.Board("FOO")), platform::ScriptExhausted);
  EXPECT_NE(net.Screen().find(Utf8(u8"一覧のヘルプです")), std::string::npos) << net.Screen();
  keys().AddExtended(kHelp);
  keys().AddChar(' ');
  NotesWithKeys(net.Board("FOO"), {});
  EXPECT_EQ(net.Screen().find(Utf8(u8"一覧のヘルプです")), std::string::npos);
  EXPECT_TRUE(common_.empty());
}

TEST_F(NoteListTest, OtherCommandsGoToTheCommonHandlerAndTheListIsDrawnAgain) {
  TwoBoards();
  current() = 0;
  // 'y' is bound to nothing and is still handed on, as unbound: the list filters nothing out. The
  // ESC is read only after five redraws, which shows that none of these commands ends the list.
  NotesWithKeys(net.Board("FOO"), {Key('x'), Key('!'), Key('?'), Key('t'), Key('y')});
  EXPECT_EQ(common_, (std::vector<Command>{Command::exec, Command::status, Command::setseq,
                                           Command::subject, Command::unbound}));
  EXPECT_EQ(net.Text(3, 1, 6), "Num___");
}

// A resize is a command of its own: the list draws itself at once at the
// new size (its frame's last line on the new last row) and hands nothing to
// the common commands.
TEST_F(NoteListTest, AResizeDrawsTheListAgainAtTheNewSize) {
  TwoBoards();
  current() = 0;
  keys().AddResize(30);
  NotesWithKeys(net.Board("FOO"), {});
  EXPECT_TRUE(common_.empty());
  EXPECT_EQ(keys().presented_rows(), 30);
  EXPECT_EQ(net.Text(1, 29, 1), Utf8(u8"└"));
  EXPECT_EQ(net.Text(3, 1, 6), "Num___");
}

TEST_F(NoteListTest, ColoursTellNewNotesAndTheCursor) {
  TwoBoards();
  int foo = net.Board("FOO");
  app().log_index.article(static_cast<size_t>(net.ArticleOf(foo, 15))).set_date(NetFixture::June(11));
  net.SetLastLogin(NetFixture::June(10));
  current() = 0;
  NotesWithKeys(foo, {Extended(kRight)});
  const Settings& s = app().settings;
  EXPECT_EQ(net.terminal->Attribute(3, 2), s.notealready);
  EXPECT_EQ(net.terminal->Attribute(40, 3), s.noteyet);
  EXPECT_EQ(net.terminal->Attribute(3, 4), s.notealready ^ s.notecursor);
  EXPECT_EQ(net.terminal->Attribute(3, 1), s.window);
}

TEST_F(NoteListTest, TheListIsKeptForItsBoardAndBuiltAgainForAnother) {
  TwoBoards();
  int foo = net.Board("FOO"), bar = net.Board("BAR");
  auto opens = [&] { return net.test.env.OpenCount("/log/pc0610.log"); };
  current() = 0;
  int before = opens();
  NotesWithKeys(foo, {});
  int after_first = opens();
  EXPECT_EQ(after_first, before + 1);  // one for the whole build, not one per row
  NotesWithKeys(foo, {Extended(kDown)});
  EXPECT_EQ(opens(), after_first);
  NotesWithKeys(bar, {});
  EXPECT_EQ(opens(), after_first + 1);
  EXPECT_EQ(app().list.row_count, 1u);
}

TEST_F(NoteListTest, ALogChangedSinceTheScanEndsTheProgram) {
  TwoBoards();
  std::string log = *net.test.env.FileContent("/log/pc0610.log");
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      // Cut short: the offsets of the later notes lie past its end.
      {log.substr(0, log.find("Note 15")), "ログが不正な手段で書き換えられています"},
      {log.substr(0, log.find("Bytes")), "ログが不正な手段で書き換えられています"},
      // Rewritten: no title line where the index says an article is.
      {std::string(log.size(), '\n'), "ログが不正な手段で書き換えられています"},
  };
  // The index is not scanned again, so it keeps the positions of the original log while the file
  // below it changes.
  for (const Case& c : cases) {
    // Without this a list stored earlier would be reused and the changed log would not be read at
    // all.
    InvalidateList(app().list);
    net.test.env.AddFile("/log/pc0610.log", c.text);
    EXPECT_EQ(ExitMessageOf([&] { Notes(net.Board("FOO")); }), c.message);
  }
  // A missing file is reported with its path, unlike one whose content no longer fits the index.
  net.test.env.Remove("/log/pc0610.log");
  InvalidateList(app().list);
  EXPECT_EQ(ExitMessageOf([&] { Notes(net.Board("FOO")); }), "/log/pc0610.log がオープンできません");
}

TEST_F(NoteListTest, MovementScrollsByLinesAndPages) {
  ManyNotes(50);  // 22 list lines on 25 rows
  struct Case {
    std::vector<platform::KeyRecord> keys;
    size_t top;
    int cursor;
  } cases[] = {
      {{Extended(kRight)}, 0, 21},
      {{Extended(kRight), Extended(kRight)}, 22, 21},
      // Never past the full last page.
      {{Extended(kRight), Extended(kRight), Extended(kRight)}, 28, 21},
      {{Extended(kRight), Extended(kRight), Extended(kRight), Extended(kRight)}, 28, 21},
      {{Extended(kRight, true)}, 28, 21},
      {{Extended(kRight, true), Extended(kLeft)}, 28, 0},
      {{Extended(kRight, true), Extended(kLeft), Extended(kLeft)}, 6, 0},
      {{Extended(kRight, true), Extended(kLeft), Extended(kLeft), Extended(kLeft)}, 0, 0},
      {{Extended(kRight, true), Extended(kLeft, true)}, 0, 0},
      {{Extended(kRight, true), Extended(kRight, true)}, 28, 21},
      // Down at the last line scrolls one row; SHIFT moves three.
      {{Extended(kRight), Extended(kDown)}, 1, 21},
      {{Extended(kDown, true)}, 0, 3},
      {{Extended(kRight), Extended(kUp), Extended(kDown, true)}, 2, 21},
      {{Extended(kRight, true), Extended(kLeft), Extended(kUp)}, 27, 0},
      {{Extended(kRight, true), Extended(kLeft), Extended(kUp, true)}, 25, 0},
      {{Extended(kUp)}, 0, 0},
      {{Extended(kRight, true), Extended(kDown)}, 28, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top * 100 + static_cast<size_t>(c.cursor));
    current() = 0;
    NotesWithKeys(0, c.keys);
    EXPECT_EQ(app().list.top_row, c.top);
    EXPECT_EQ(app().list.cursor_line, c.cursor);
    EXPECT_EQ(CursorLine(), c.cursor);
    // Every line shows its row, whether it was scrolled in or drawn afresh.
    for (int i = 0; i < 22; ++i) ASSERT_EQ(NoteOnLine(i), static_cast<int>(c.top) + i + 1) << i;
    // Scrolling must move the rows only; the lower frame stays on the last screen row.
    EXPECT_NE(net.Row(24).find(Utf8(u8"└")), std::string::npos);
  }
}

TEST_F(NoteListTest, TheCursorOfARowBelowThePageMovesThePage) {
  ManyNotes(50);
  // Opening sets the page back to the top and may put the cursor beyond it; drawing then moves the
  // page just far enough. Note 40 is row 39, so the top becomes 39 - 21 = 18. Note 22 is row 21,
  // which still fits on the first page. The page of an earlier visit has no influence.
  current() = net.ArticleOf(0, 40);
  NotesWithKeys(0, {});
  // Row 39 on the last line of its page.
  EXPECT_EQ(app().list.top_row, 18u);
  EXPECT_EQ(CursorLine(), 21);
  current() = net.ArticleOf(0, 50);
  NotesWithKeys(0, {});
  EXPECT_EQ(app().list.top_row, 28u);
  EXPECT_EQ(CursorLine(), 21);
  current() = net.ArticleOf(0, 22);
  NotesWithKeys(0, {});
  EXPECT_EQ(app().list.top_row, 0u);
  EXPECT_EQ(CursorLine(), 21);
}

TEST_F(NoteListTest, ASmallerScreenShowsFewerLines) {
  ManyNotes(50);
  net.terminal->SetRows(20);  // 17 list lines
  current() = 0;
  NotesWithKeys(0, {Extended(kRight, true)});
  EXPECT_EQ(app().list.top_row, 33u);
  EXPECT_EQ(CursorLine(), 16);
  EXPECT_EQ(NoteOnLine(16), 50);
  EXPECT_NE(net.Row(19).find(Utf8(u8"└")), std::string::npos);
  // Grown again: the list fills the larger page.
  net.terminal->SetRows(25);
  // Moving the cursor did not change current(), which is still 0, so the new visit opens at the
  // top.
  NotesWithKeys(0, {});
  EXPECT_EQ(app().list.top_row, 0u);
}

TEST_F(NoteListTest, ABoardOfMoreThan800NotesOpens) {
  ManyNotes(1000);
  current() = 0;
  NotesWithKeys(0, {Extended(kRight, true), Extended(kUp, true)});
  EXPECT_EQ(app().list.row_count, 1000u);
  EXPECT_EQ(app().list.top_row, 978u);
  EXPECT_EQ(CursorLine(), 18);
  EXPECT_EQ(NoteOnLine(21), 1000);
  EXPECT_EQ(Line(21), NoteRow(" ", " 1000     0", Utf8(u8"(たろう)"), 8, " T1000", 6));
  keys().AddChar('9');
  keys().AddChar('9');
  keys().AddChar('9');
  keys().AddChar('\r');
  EXPECT_EQ(Notes(0), Command::forward);
  EXPECT_EQ(current(), net.ArticleOf(0, 999));
}

TEST_F(NoteListTest, ControlBytesOfATitleAreShownAsPlaceholders) {
  // ESC [2J is the sequence that clears a terminal and 0x07 rings its bell, so a title taken from
  // a log must not reach the screen with these bytes in it.
  net.AddArticles("pc0610.log", {{.note = 1, .title = "x\x1b[2Jy\x07z"}});
  net.Scan();
  NotesWithKeys(0, {});
  // (Outside the check: its text is compiled in Shift-JIS, which has no
  // such characters.)
  const std::string shown = Utf8(u8" x␛[2Jy␇z");
  EXPECT_NE(Line(0).find(Utf8(u8"(たろう) ") + shown), std::string::npos) << Line(0);
  EXPECT_EQ(Line(0).find('\x1b'), std::string::npos);
}

// A 1Ah inside a log is text there too: a title holding one is shown with
// it, and the lines after it are read (the row's author and the rows after).
TEST_F(NoteListTest, AnEndMarkInATitleIsText) {
  net.AddArticles("pc0610.log", {{.note = 1, .title = "x\x1Ay"}, {.note = 2, .title = "next"}});
  net.Scan();
  NotesWithKeys(0, {});
  const std::string shown = Utf8(u8" x␚y");
  EXPECT_NE(Line(0).find(Utf8(u8"(たろう) ") + shown), std::string::npos) << Line(0);
  EXPECT_NE(Line(1).find(Utf8(u8"(たろう)  next")), std::string::npos) << Line(1);
}

// Uses the same fixture under its own suite name: both lists share one implementation and differ
// in their rows and a few commands.
class ResponseListTest : public NoteListTest {};

TEST_F(ResponseListTest, OneRowPerArticleOfTheNote) {
  TwoBoards();
  int foo = net.Board("FOO");
  // Opening on response 1 must put the cursor on row 1, since here every article has its own row.
  // In the note list the same article would fall on row 0.
  current() = net.ArticleOf(foo, 12, 1);
  keys().AddChar(0x1B);
  EXPECT_EQ(Responses(foo, 12), Command::escape);
  EXPECT_NE(net.Row(0).find(" FOO 12 "), std::string::npos) << net.Row(0);
  EXPECT_EQ(net.Text(3, 1, 42), "Res___ Author_____________ Subject________");
  const std::string title = Utf8(u8"夏のオフ会") + Spaces(42 - 10);
  // Number 6 columns, author 19 after a blank, then a blank and 46 columns of subject, 73 in all.
  // Without a subject line those 46 are a 4-column mark and the title in 42: ">>" for the base
  // note, "Re :" for a response.
  EXPECT_EQ(Line(0, 73), "     0" + Spaces(12) + Utf8(u8"(たろう)") + " >>  " + title);
  EXPECT_EQ(Line(1, 73), "     1" + Spaces(12) + Utf8(u8"(はなこ)") + " Re :" + Utf8(u8"題名") + Spaces(38));
  EXPECT_EQ(Line(2, 73), "     2" + Spaces(15) + "(Ken) Re :" + Utf8(u8"題名") + Spaces(38));
  EXPECT_EQ(Line(3, 73), Spaces(73));
  EXPECT_EQ(CursorLine(), 1);
  EXPECT_EQ(app().list.kind, ListKind::kResponses);
}

TEST_F(ResponseListTest, ASubjectLineGivesTheSubject) {
  net.AddArticles("pc0610.log", {{.note = 7, .title = "表題", .subject = "最初の発言"},
                                 {.note = 7, .response = 1, .title = "表題", .subject = "Re: 返事"}});
  net.Scan();
  keys().AddChar(0x1B);
  Responses(0, 7);
  // A subject from the log replaces both the mark and the title and fills all 46 columns: 10 for
  // the text and 36 blanks.
  EXPECT_EQ(Line(0, 73), "     0" + Spaces(12) + Utf8(u8"(たろう) 最初の発言") + Spaces(36));
  EXPECT_EQ(Line(1, 73), "     1" + Spaces(12) + Utf8(u8"(たろう) Re: 返事") + Spaces(38));
}

TEST_F(ResponseListTest, OnAHeaderStyleNetTheAuthorIsOnTheLinesLine) {
  app().settings.dialect = &DialectOf(UpSystem::KTXzmm);
  net.AddArticles("pc0610.log",
                  {{.note = 7, .title = "表題"}, {.note = 7, .response = 1, .handle = "はなこ"}},
                  /*header_style=*/true);
  net.Scan();
  ASSERT_NE(app().log_index.header_style, 0);
  keys().AddChar(0x1B);
  Responses(0, 7);
  EXPECT_EQ(Line(1, 26), "     1" + Spaces(12) + Utf8(u8"(はなこ)"));
  keys().AddChar(0x1B);
  Notes(0);
  EXPECT_EQ(Line(0, 32), "     7     1 " + Spaces(11) + Utf8(u8"(たろう)"));
}

TEST_F(ResponseListTest, CommandsOfTheResponseList) {
  TwoBoards();
  int foo = net.Board("FOO");
  current() = net.ArticleOf(foo, 12);
  // Jump by response number.
  keys().AddChar('2');
  keys().AddChar('\r');
  EXPECT_EQ(Responses(foo, 12), Command::forward);
  EXPECT_EQ(current(), net.ArticleOf(foo, 12, 2));
  // No such response: stays.
  keys().AddChar('5');
  keys().AddChar('\r');
  keys().AddChar(0x1B);
  EXPECT_EQ(Responses(foo, 12), Command::escape);
  // Enter picks the cursor row.
  keys().AddExtended(kUp);
  keys().AddChar('\r');
  EXPECT_EQ(Responses(foo, 12), Command::enter);
  EXPECT_EQ(current(), net.ArticleOf(foo, 12, 1));
  // resdown and L are common commands here.
  keys().AddChar('d');
  keys().AddChar('L');
  keys().AddChar(0x1B);
  EXPECT_EQ(Responses(foo, 12), Command::escape);
  EXPECT_EQ(common_, (std::vector<Command>{Command::resdown, Command::L}));
  // 'd' only reached the recording handler, so no request was queued.
  EXPECT_FALSE(net.test.env.FileContent("/log/pcpad.").has_value());
}

// write answers the current article with its quotation and restobase
// without; the list is drawn again after each.
TEST_F(ResponseListTest, WriteAndRestobaseAnswerTheCurrentArticle) {
  TwoBoards();
  UseAppendingEditor(net.test.env, app().settings);
  int foo = net.Board("FOO");
  // The answer goes to the current article, not to the row under the cursor.
  current() = net.ArticleOf(foo, 12, 2);
  // Each answer takes its own 'y' and blank before the next command key is read.
  for (char key : {'w', 'n'}) {
    keys().AddChar(static_cast<uint8_t>(key));
    keys().AddChar('y');
    keys().AddChar(' ');
  }
  keys().AddChar(0x1B);
  EXPECT_EQ(Responses(foo, 12), Command::escape);
  EXPECT_TRUE(common_.empty());
  std::string pad = net.test.env.FileContent("/log/pcpad.").value_or("(none)");
  EXPECT_TRUE(pad.starts_with("\r\n*R\r\nFOO\r\n12\r\n- from ")) << pad;
  // The quotation names response 2, the article that was current.
  EXPECT_NE(pad.find(" in #2 -\r\n"), std::string::npos) << pad;
  // The two texts end the pad with no quotation between them, as restobase asks for an answer
  // without one.
  EXPECT_TRUE(pad.ends_with("text\r\n..\r\ntext\r\n")) << pad;
  EXPECT_EQ(net.Screen().find(Utf8(u8"書き込みますか")), std::string::npos) << net.Screen();
}

// A reply from the list is checked against the author of the row answered,
// as the reader checks it against the article it shows, whoever was parsed
// before: in an authorize-write-only note the user may answer his own base
// note, not another's response.
TEST_F(ResponseListTest, AReplyIsCheckedAgainstTheAuthorOfTheRowAnswered) {
  app().settings.userid = "PCS00001";
  net.AddArticles("pc0610.log",
                  {{.note = 30, .id = "PCS00001", .status = "** Authorize write only **"},
                   {.note = 30, .response = 1, .id = "HANA0002", .handle = "はなこ",
                    .status = "** Authorize write only **"}});
  net.Scan();
  UseAppendingEditor(net.test.env, app().settings);
  struct Case {
    int response;             // the row answered
    const char* parsed_before;  // the author a reader parsed last
    bool written;
  } cases[] = {{0, "HANA0002", true}, {1, "PCS00001", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.response);
    net.test.env.Remove("/log/pcpad.");
    app().pad_state = PadState{};
    app().reading.author = Author{c.parsed_before, "x"};
    current() = net.ArticleOf(0, 30, c.response);
    const size_t runs_before = net.test.env.commands_run().size();
    keys().AddChar('w');
    if (c.written) keys().AddChar('y');  // the confirmation
    keys().AddChar(' ');                 // the notice: written, or refused
    keys().AddChar(0x1B);
    EXPECT_EQ(Responses(0, 30), Command::escape);
    EXPECT_EQ(keys().keys_left(), 0u);
    EXPECT_EQ(net.test.env.commands_run().size() - runs_before, c.written ? 1u : 0u);
    EXPECT_EQ(net.test.env.FileContent("/log/pcpad.").has_value(), c.written);
  }
}

TEST_F(ResponseListTest, NewFReadsOnToTheNextNewArticleOfTheBoard) {
  TwoBoards();
  int foo = net.Board("FOO");
  app().log_index.article(static_cast<size_t>(net.ArticleOf(foo, 15))).set_date(NetFixture::June(11));
  net.SetLastLogin(NetFixture::June(10));
  current() = net.ArticleOf(foo, 12);
  // The search is not bound to the open note: from article 0 it passes the old responses 1 and 2
  // and stops at note 15, article 3.
  keys().AddChar('\t');
  EXPECT_EQ(Responses(foo, 12), Command::new_f);
  EXPECT_EQ(current(), net.ArticleOf(foo, 15));
}

TEST_F(ResponseListTest, TheStoredListIsOfOneKindAtATime) {
  TwoBoards();
  int foo = net.Board("FOO");
  auto opens = [&] { return net.test.env.OpenCount("/log/pc0610.log"); };
  current() = net.ArticleOf(foo, 12);
  int before = opens();
  keys().AddChar(0x1B);
  Responses(foo, 12);
  EXPECT_EQ(opens(), before + 1);  // the log once for the build's three rows
  keys().AddChar(0x1B);
  Responses(foo, 12);
  EXPECT_EQ(opens(), before + 1);
  keys().AddChar(0x1B);
  Responses(foo, 15);
  EXPECT_EQ(opens(), before + 2);
  keys().AddChar(0x1B);
  Notes(foo);
  EXPECT_EQ(opens(), before + 3);
  EXPECT_EQ(app().list.kind, ListKind::kNotes);
}

}  // namespace
}  // namespace tavi
