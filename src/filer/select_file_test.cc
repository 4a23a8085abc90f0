#include "filer/select_file.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/exit_program.h"
#include "config/key_binding_parser.h"
#include "platform/posix_env.h"
#include "testing/fake_terminal.h"
#include "testing/memory_env.h"
#include "testing/screen_fixture.h"

namespace tavi {
namespace {

using platform::FakeTerminal;

// One scripted answer of the input box: the text the user leaves in the
// field and the exit key.
struct Typed {
  std::string text;
  InputEnd key;
};

class SelectFileTest : public ::testing::Test {
 protected:
  SelectFileTest() { Open(25); }

  void Open(int rows) {
    SetDefaultBindings(parts_.settings.bindings);
    parts_.settings.updir = "/up/";
    auto terminal = std::make_unique<FakeTerminal>(rows);
    terminal_ = terminal.get();
    parts_.state.terminal = std::move(terminal);
    FilerServices& s = filer_.services;
    s.input_box = [this](std::string_view prompt, std::string& buffer, int width) {
      prompts_.emplace_back(prompt);
      prefilled_.push_back(buffer);
      EXPECT_EQ(width, kTypedNameLimit);
      if (typed_.empty()) throw platform::ScriptExhausted();
      Typed t = typed_.front();
      typed_.pop_front();
      if (t.key == InputEnd::kEnter) buffer = t.text;
      return t.key;
    };
    s.message_line = [this](std::string_view text) { messages_.emplace_back(text); };
    s.show_help = [this](std::string_view topic) { help_.emplace_back(topic); };
    s.common_command = [this](Command c) {
      commands_.push_back(c);
      directory_at_command_ = env_.CurrentDirectory();
      env_.AddFile(env_.CurrentDirectory() + "/made-by-exec", "");
    };
  }

  // Keys of the default bindings: r l u d the arrows, e Enter, q ESC,
  // b backward, t top, h HELP; any other character as typed (w write, x exec).
  void Keys(std::string_view keys) {
    for (char k : keys) {
      switch (k) {
        case 'r': terminal_->AddExtended(kRight); break;
        case 'l': terminal_->AddExtended(kLeft); break;
        case 'u': terminal_->AddExtended(kUp); break;
        case 'd': terminal_->AddExtended(kDown); break;
        case 'e': terminal_->AddChar('\r'); break;
        case 'q': terminal_->AddChar(0x1B); break;
        case 'b': terminal_->AddChar(0x08); break;
        case 't': terminal_->AddChar('\\'); break;
        case 'h': terminal_->AddExtended(kHelp); break;
        default: terminal_->AddChar(static_cast<uint8_t>(k)); break;
      }
    }
  }

  std::string Path() const { return filer_.chosen; }
  // The single-byte text shown from a cell on.
  std::string Text(int column, int row, int width) {
    std::string text;
    for (int x = column; x < column + width; ++x)
      text.push_back(static_cast<char>(terminal_->Code(x, row) & 0xFF));
    return text;
  }
  // Text shown at an entry's place of the grid.
  std::string Cell(int i) { return Text(14 * (i % 5) + 5, i / 5 + 2, 12); }

  platform::MemoryEnv env_;
  ScreenParts parts_{env_};
  FilerState filer_;
  FakeTerminal* terminal_ = nullptr;
  std::deque<Typed> typed_;
  std::vector<std::string> prompts_, prefilled_, messages_, help_;
  std::vector<Command> commands_;
  std::string directory_at_command_;
};

TEST_F(SelectFileTest, ChoosesAFileAndPutsTheDirectoryBack) {
  env_.AddFile("/up/a.txt", "");
  env_.AddFile("/up/b.txt", "");
  env_.AddFile("/home/me/x", "");
  ASSERT_TRUE(env_.ChangeDirectory("/home/me"));
  Keys("rre");
  ASSERT_TRUE(SelectFile(parts_.screen, filer_, "バイナリメール送信"));
  EXPECT_EQ(Path(), "/up/b.txt");
  EXPECT_EQ(filer_.remembered_directory, "/up/");
  EXPECT_EQ(env_.CurrentDirectory(), "/home/me");
  // Drawn under the title, ".." first, the cursor on the chosen entry.
  std::u8string title = u8"バイナリメール送信";
  EXPECT_NE(terminal_->Row(0).find(std::string(title.begin(), title.end())), std::string::npos);
  EXPECT_EQ(Cell(0), "..          ");
  EXPECT_EQ(Cell(1), "a.txt       ");
  EXPECT_EQ(Cell(2), "b.txt       ");
}

TEST_F(SelectFileTest, AttributesOfTheEntriesAndTheCursor) {
  env_.AddDirectory("/up/dir");
  env_.AddFile("/up/plain", "");
  env_.AddFile("/up/ro", "");
  env_.SetReadOnly("/up/ro", true);
  Settings& s = parts_.settings;
  s.file_dir = 0x00C1;
  s.file_rdonly = 0x0081;
  s.file_normal = 0x00E1;
  s.file_cursor = 0x0004;
  Keys("rrq");
  EXPECT_FALSE(SelectFile(parts_.screen, filer_, "t"));
  // The last screen shown had the cursor on "plain" (entry 2).
  EXPECT_EQ(terminal_->Attribute(5, 2), 0x00C1);        // ".."
  EXPECT_EQ(terminal_->Attribute(19, 2), 0x00C1);       // dir
  EXPECT_EQ(terminal_->Attribute(33, 2), 0x00E1 ^ 4);   // plain, under the cursor
  EXPECT_EQ(terminal_->Attribute(47, 2), 0x0081);       // ro
}

TEST_F(SelectFileTest, CursorMovesStayInsideTheEntries) {
  // ".." and 11 files: rows of 5, 5 and 2.
  for (int i = 0; i < 11; ++i) env_.AddFile("/up/f" + std::to_string(10 + i), "");
  struct Case {
    const char* keys;  // r l u d: the arrows
    int cursor;
  } cases[] = {
      {"l", 0},       // the first entry has none before it
      {"r", 1},
      {"dd", 10},
      {"ddrrr", 11},  // no move past the last entry
      {"rrdd", 7},    // 12 is no entry
      {"duur", 1},    // up from the first row stays
  };
  for (const Case& c : cases) {
    filer_.cursor = 0;
    Keys(c.keys);
    Keys("q");
    EXPECT_FALSE(SelectFile(parts_.screen, filer_, "t"));
    EXPECT_EQ(filer_.cursor, c.cursor) << c.keys;
  }
  Keys("ddre");
  ASSERT_TRUE(SelectFile(parts_.screen, filer_, "t"));
  EXPECT_EQ(Path(), "/up/f20");
}

TEST_F(SelectFileTest, GoingUpPutsTheCursorOnTheDirectoryLeft) {
  env_.AddDirectory("/up/alpha");
  env_.AddDirectory("/up/beta/inner");
  env_.AddFile("/up/gamma", "");
  Keys("rreere");  // into beta; ".." back up; the entry after beta
  ASSERT_TRUE(SelectFile(parts_.screen, filer_, "t"));
  EXPECT_EQ(Path(), "/up/gamma");
}

TEST_F(SelectFileTest, BackwardAndTopRestartTheCursor) {
  env_.AddFile("/up/deep/f", "");
  env_.AddFile("/r", "");
  filer_.remembered_directory = "/up/deep/";
  // Up to /up ("..", "deep"), into deep, then to the root: no "..", and the
  // cursor back on entry 0.
  Keys("rbrerte");
  ASSERT_TRUE(SelectFile(parts_.screen, filer_, "t"));
  EXPECT_EQ(Path(), "/r");
}

TEST_F(SelectFileTest, TheNextCallStartsWhereTheLastFileWasChosen) {
  env_.AddFile("/up/sub/one", "");
  env_.AddFile("/up/sub/two", "");
  Keys("rere");  // into sub, then its first file
  ASSERT_TRUE(SelectFile(parts_.screen, filer_, "t"));
  EXPECT_EQ(Path(), "/up/sub/one");
  EXPECT_EQ(filer_.cursor, 1);
  // The cursor is kept too.
  Keys("re");
  ASSERT_TRUE(SelectFile(parts_.screen, filer_, "t"));
  EXPECT_EQ(Path(), "/up/sub/two");
  // A cursor beyond a shorter listing starts again at 0.
  env_.Remove("/up/sub/two");
  filer_.cursor = 7;
  Keys("re");
  ASSERT_TRUE(SelectFile(parts_.screen, filer_, "t"));
  EXPECT_EQ(Path(), "/up/sub/one");
}

TEST_F(SelectFileTest, AStartDirectoryThatIsGoneStaysWhereTheProgramIs) {
  env_.AddFile("/home/me/here", "");
  ASSERT_TRUE(env_.ChangeDirectory("/home/me"));
  filer_.remembered_directory = "/gone/";
  Keys("re");
  ASSERT_TRUE(SelectFile(parts_.screen, filer_, "t"));
  EXPECT_EQ(Path(), "/home/me/here");
}

TEST_F(SelectFileTest, NameEntry) {
  env_.AddFile("/up/exists", "");
  struct Case {
    std::vector<Typed> typed;
    bool chosen;
    std::string path;
  } cases[] = {
      {{{"new.txt", InputEnd::kEnter}}, true, "/up/new.txt"},       // need not exist
      {{{"  sp ace \t", InputEnd::kEnter}}, true, "/up/sp ace"},     // blanks around cut off
      {{{"", InputEnd::kEnter}}, false, ""},
      {{{"   ", InputEnd::kEnter}}, false, ""},
      {{{"x", InputEnd::kEscape}}, false, ""},
      {{{"x", InputEnd::kUp}, {"y", InputEnd::kDown}, {"z", InputEnd::kEnter}}, true, "/up/z"},  // up and down ask again
      {{{"/etc/hosts", InputEnd::kEnter}}, true, "/etc/hosts"},     // a whole path is taken as is
      {{{"sub/f", InputEnd::kEnter}}, true, "/up/sub/f"},
  };
  for (const Case& c : cases) {
    filer_.remembered_directory = "/up/";
    typed_.assign(c.typed.begin(), c.typed.end());
    prompts_.clear();
    filer_.chosen.clear();
    Keys("w");
    EXPECT_EQ(SelectFile(parts_.screen, filer_, "t"), c.chosen) << c.typed.back().text;
    EXPECT_EQ(Path(), c.path);
    EXPECT_EQ(prompts_.size(), c.typed.size());
    EXPECT_EQ(prompts_[0], kFileNamePrompt);
    EXPECT_EQ(env_.CurrentDirectory(), "/");
  }
  EXPECT_EQ(filer_.remembered_directory, "/up/sub/");
}

TEST_F(SelectFileTest, NameEntryAfterGoingUpOffersTheDirectoryLeft) {
  env_.AddFile("/up/sub/f", "");
  filer_.remembered_directory = "/up/sub/";
  Keys("ew");  // ".."
  typed_.push_back({"", InputEnd::kEscape});
  EXPECT_FALSE(SelectFile(parts_.screen, filer_, "t"));
  ASSERT_EQ(prefilled_.size(), 1u);
  EXPECT_EQ(prefilled_[0], "sub");
}

// A path longer than the 255-byte line buffer is chosen whole, from the
// grid and typed: a cut path would name another file.
TEST_F(SelectFileTest, APathLongerThanTheLineBufferIsChosenWhole) {
  std::string dir = "/up/" + std::string(200, 'd');
  std::string name(60, 'n');
  env_.AddFile(dir + "/" + name, "");
  filer_.remembered_directory = dir + "/";
  Keys("re");
  ASSERT_TRUE(SelectFile(parts_.screen, filer_, "t"));
  EXPECT_EQ(Path(), dir + "/" + name);
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(filer_.remembered_directory, dir + "/");
}

TEST_F(SelectFileTest, ExecRunsInTheBrowsedDirectoryAndHelpShowsTheFilerTopic) {
  env_.AddFile("/up/a", "");
  Keys("hxrre");
  ASSERT_TRUE(SelectFile(parts_.screen, filer_, "t"));
  EXPECT_EQ(help_, std::vector<std::string>{"filer"});
  ASSERT_EQ(commands_.size(), 1u);
  EXPECT_EQ(commands_[0], Command::exec);
  EXPECT_EQ(directory_at_command_, "/up");
  // The listing was read again: the file the command made is there.
  EXPECT_EQ(Path(), "/up/made-by-exec");
}

TEST_F(SelectFileTest, OnATwentyLineScreenTheCursorReachesEntriesNotDrawn) {
  Open(20);
  // ".." and 89 files: rows 2..19 of the grid; only rows up to 17 are drawn.
  for (int i = 0; i < 89; ++i) env_.AddFile("/up/f" + std::to_string(100 + i), "");
  Keys(std::string(17, 'd') + "q");  // entry 85, grid row 19
  EXPECT_FALSE(SelectFile(parts_.screen, filer_, "t"));
  EXPECT_EQ(filer_.cursor, 85);
  EXPECT_EQ(Cell(75), "f174        ");  // grid row 17
  EXPECT_EQ(Text(5, 18, 68), std::string(68, ' '));
  Keys(std::string(17, 'd') + "e");
  ASSERT_TRUE(SelectFile(parts_.screen, filer_, "t"));
  EXPECT_EQ(Path(), "/up/f184");
}

TEST_F(SelectFileTest, ALongNameIsShownWholeUnderTheGrid) {
  env_.AddFile("/up/a-rather-long-report-name.txt", "");
  env_.AddFile("/up/short", "");
  Keys("rrlq");
  EXPECT_FALSE(SelectFile(parts_.screen, filer_, "t"));
  EXPECT_EQ(Cell(1), "a-rather-lon");
  EXPECT_EQ(Text(5, 23, 32), "a-rather-long-report-name.txt   ");
  Keys("rq");
  EXPECT_FALSE(SelectFile(parts_.screen, filer_, "t"));
  EXPECT_EQ(Text(5, 23, 73), std::string(73, ' '));
}

TEST_F(SelectFileTest, AFatalEndInsideStillPutsTheDirectoryBack) {
  env_.AddFile("/up/sub/f", "");
  env_.AddDirectory("/home");
  ASSERT_TRUE(env_.ChangeDirectory("/home"));
  filer_.services.common_command = [](Command) { ExitProgram("読み込みに失敗しました"); };
  Keys("rex");  // into sub, then exec
  EXPECT_THROW(SelectFile(parts_.screen, filer_, "t"), ProgramExit);
  EXPECT_EQ(env_.CurrentDirectory(), "/home");
}

// The real file system: names keep their case and blanks, ".." finds the
// directory left, and the process's directory is the same afterwards.
TEST(SelectFilePosixTest, WalksRealDirectories) {
  namespace fs = std::filesystem;
  std::random_device random;
  fs::path dir = fs::temp_directory_path() / ("tavi_filer_" + std::to_string(random()));
  fs::create_directories(dir / "alpha");
  fs::create_directories(dir / "beta");
  std::ofstream(dir / "beta" / "inner.txt") << "x";
  std::ofstream(dir / "Zed File.txt") << "x";
  dir = fs::canonical(dir);
  fs::path before = fs::current_path();

  platform::PosixEnv env;
  ScreenParts parts(env);
  FilerState filer;
  SetDefaultBindings(parts.settings.bindings);
  parts.settings.updir = dir.string() + "/";
  auto terminal = std::make_unique<FakeTerminal>(25);
  FakeTerminal& keys = *terminal;
  parts.state.terminal = std::move(terminal);
  // "..", "Zed File.txt", "alpha", "beta": into beta, up again (the cursor on
  // beta), two to the left.
  for (uint8_t k : {kRight, kRight, kRight}) keys.AddExtended(k);
  keys.AddChar('\r');
  keys.AddChar('\r');
  for (uint8_t k : {kLeft, kLeft}) keys.AddExtended(k);
  keys.AddChar('\r');
  bool chosen = SelectFile(parts.screen, filer, "t");
  EXPECT_EQ(fs::current_path(), before);
  fs::remove_all(dir);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(filer.chosen, (dir / "Zed File.txt").string());
  EXPECT_EQ(filer.remembered_directory, dir.string() + "/");
}

}  // namespace
}  // namespace tavi
