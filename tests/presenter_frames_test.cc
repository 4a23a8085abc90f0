// The presenter sends each frame as the changes from the one before (cells,
// scrolled rows, cursor moves): replayed in a real terminal (tmux), a run of
// frames must leave exactly the screen that the last frame drawn alone on a
// fresh terminal leaves, characters, attributes and cursor alike.
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tty_terminal.h"
#include "screen/screen.h"
#include "testing/memory_env.h"
#include "testing/screen_fixture.h"
#include "tests/tmux_session.h"

namespace tavi {
namespace {

using testing::TmuxSession;

constexpr int kRows = 25;
constexpr uint16_t kWhite = 0xE1, kRedReverse = 0x45, kBlueUnderline = 0x29, kGreenBlink = 0x83,
                   kHidden = 0xE0, kYellow = 0xC1;

using Step = std::function<void(Screen&)>;

// What the presenter sends for the frames the steps make, each step one
// frame; with `only_last`, the last frame alone on a fresh terminal.
std::string Sent(const std::vector<Step>& steps, bool only_last, const std::string& path) {
  platform::MemoryEnv env;
  ScreenParts parts{env};
  FILE* out = std::fopen(path.c_str(), "w+");
  std::unique_ptr<platform::Terminal> terminal =
      platform::OpenStreamTerminal("xterm-256color", std::fopen("/dev/null", "r"), out, kRows, 80);
  if (!terminal) return {};
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i](parts.screen);
    if (!only_last || i + 1 == steps.size()) terminal->Present(parts.state.cells.Grid());
  }
  std::fflush(out);
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  terminal.reset();  // closes out
  return bytes.str();
}

void Lines(Screen& s, int first, int last, const std::string& tag) {
  for (int row = first; row <= last; ++row) {
    SetAttribute(s, row % 3 == 0 ? kYellow : kWhite);
    PutText(s, 1, row, tag + " " + std::to_string(row) + " 日本語の行です ascii text " + tag);
  }
}

// The pager: a framed text scrolled by one line and more, up and down.
std::vector<Step> PagerScrolls() {
  std::vector<Step> steps;
  steps.push_back([](Screen& s) {
    ConsoleWrite(s, "\x1b[>5h");
    DrawFrame(s, "ページャ");
    Lines(s, 2, 22, "first");
  });
  for (int i = 0; i < 6; ++i) {
    steps.push_back([i](Screen& s) {
      ScrollUp(s, 1, 2, 78, 22);
      SetAttribute(s, kWhite);
      PutText(s, 1, 22, "up " + std::to_string(i) + " 新しい行 " + std::string(static_cast<size_t>(i * 7), 'x'));
    });
  }
  for (int i = 0; i < 3; ++i) {
    steps.push_back([i](Screen& s) {
      ScrollDown(s, 1, 2, 78, 22);
      SetAttribute(s, kYellow);
      PutText(s, 1, 2, "down " + std::to_string(i) + " 戻った行");
    });
  }
  steps.push_back([](Screen& s) {  // two lines at once
    ScrollUp(s, 1, 2, 78, 22);
    ScrollUp(s, 1, 2, 78, 22);
    PutText(s, 1, 21, "two 二行");
    PutText(s, 1, 22, "lines 送り");
  });
  steps.push_back([](Screen& s) {  // the whole screen, the last row included
    ScrollUp(s, 0, 0, 79, kRows - 1);
    SetAttribute(s, kRedReverse);
    PutText(s, 0, kRows - 1, std::string(79, '#') + "$");
  });
  return steps;
}

// A list: the reverse bar moves, colours and attributes change, wide and
// narrow characters replace each other, cells are hidden, the cursor shows.
std::vector<Step> ListChanges() {
  std::vector<Step> steps;
  steps.push_back([](Screen& s) {
    DrawFrame(s, "リスト");
    Lines(s, 1, 23, "row");
  });
  for (int row = 3; row < 8; ++row) {
    steps.push_back([row](Screen& s) {
      SetAttribute(s, kWhite);
      PutText(s, 1, row - 1, "row " + std::to_string(row - 1) + " 日本語の行です ascii text row");
      SetAttribute(s, kRedReverse);
      PutText(s, 1, row, "row " + std::to_string(row) + " 日本語の行です ascii text row");
    });
  }
  steps.push_back([](Screen& s) {
    SetAttribute(s, kBlueUnderline);
    PutText(s, 6, 10, "ab漢字cd");   // narrow over wide halves
    SetAttribute(s, kGreenBlink);
    PutText(s, 3, 11, "全角が半角にずれる");  // wide over narrow, shifted by one
    SetAttribute(s, kHidden);
    PutText(s, 20, 12, "hidden 隠れた");
    SetAttribute(s, kWhite);
    PutText(s, 70, 13, "end ｶﾅ");
  });
  steps.push_back([](Screen& s) {
    SetAttribute(s, kWhite);
    PutText(s, 7, 10, "x");  // the right half of a wide character
    PutText(s, 5, 11, "  ");
    ConsoleWrite(s, "\x1b[>5l");
    MoveCursor(s, 15, 30);
  });
  steps.push_back([](Screen& s) {
    SetAttribute(s, kYellow);
    PutText(s, 0, kRows - 1, std::string(78, '-') + "終");  // the bottom right cell
    MoveCursor(s, 3, 2);
  });
  return steps;
}

// A captured screen (capture-pane -e) as what the user sees: each character
// with the attributes it is shown in, one string a cell. A blank shows
// neither its colour nor its blinking, so a blank keeps only its reverse,
// underline and background; the blanks that end a line are left out (tmux
// keeps some of them and not others, as the terminal scrolled).
std::vector<std::string> SeenCells(const std::vector<std::string>& lines) {
  std::vector<std::string> cells;
  std::vector<std::string> attributes;  // the SGR parameters in force, from line to line
  for (const std::string& line : lines) {
    for (size_t i = 0; i < line.size();) {
      if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
        size_t end = line.find('m', i);
        if (end == std::string::npos) break;
        std::stringstream params(line.substr(i + 2, end - i - 2));
        for (std::string p; std::getline(params, p, ';');) {
          if (p.empty() || p == "0") {
            attributes.clear();
            continue;
          }
          // A later colour replaces an earlier one; 39 and 49 are the defaults.
          char kind = p.size() == 2 && (p[0] == '3' || p[0] == '4') ? p[0] : 0;
          if (kind) {
            std::erase_if(attributes, [&](const std::string& a) { return a.size() == 2 && a[0] == kind; });
            if (p[1] != '9') attributes.push_back(p);
          } else {
            attributes.push_back(p);
          }
        }
        i = end + 1;
        continue;
      }
      size_t n = 1;
      while (i + n < line.size() && (static_cast<unsigned char>(line[i + n]) & 0xC0) == 0x80) ++n;
      std::string cell = line.substr(i, n);
      for (const std::string& a : attributes) {
        bool hidden = cell == " " && (a == "5" || (a.size() == 2 && a[0] == '3'));
        if (!hidden) cell += "|" + a;
      }
      cells.push_back(cell);
      i += n;
    }
    while (!cells.empty() && cells.back() == " ") cells.pop_back();
    cells.push_back("\n");
  }
  return cells;
}

class PresenterFramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    saved_locale_ = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
    char dir[] = "/tmp/tavi-frames-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
  }
  void TearDown() override {
    if (!saved_locale_.empty()) std::setlocale(LC_ALL, saved_locale_.c_str());
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  struct Shown {
    std::vector<std::string> screen;
    std::string cursor;
  };
  // The screen tmux shows after the bytes, with attributes, and the cursor.
  Shown Replayed(const std::string& bytes, const std::string& name, const std::string& marker) {
    std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    TmuxSession tmux(80, kRows, dir_);
    // Sent as to a terminal in raw mode: no LF becomes CR LF on the way.
    tmux.Start({"sh", "-c", "stty raw -echo; cat " + testing::ShellQuote(path) + "; exec sleep 600"}, {});
    EXPECT_TRUE(tmux.WaitFor(marker)) << tmux.ScreenText();
    return {tmux.Screen(true), tmux.Format("#{cursor_x},#{cursor_y},#{cursor_flag}")};
  }

  std::string saved_locale_;
  std::string dir_;
};

TEST_F(PresenterFramesTest, ChangesSentFrameByFrameLeaveTheScreenOfTheLastFrameDrawnWhole) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::string marker;  // text of the last frame
  } cases[] = {
      {"pager scrolls", PagerScrolls(), "###$"},
      {"list changes", ListChanges(), "--------"},
  };
  for (const Case& c : cases) {
    std::string changes = Sent(c.steps, false, dir_ + "/changes.out");
    std::string whole = Sent(c.steps, true, dir_ + "/whole.out");
    ASSERT_FALSE(changes.empty()) << "no xterm-256color terminfo entry";
    // Frame by frame is much less than every frame drawn whole.
    EXPECT_LT(changes.size(), whole.size() * c.steps.size() / 3) << c.name;
    Shown by_changes = Replayed(changes, "changes", c.marker);
    Shown drawn_whole = Replayed(whole, "whole", c.marker);
    EXPECT_EQ(SeenCells(by_changes.screen), SeenCells(drawn_whole.screen)) << c.name;
    EXPECT_EQ(by_changes.cursor, drawn_whole.cursor) << c.name;
  }
}

}  // namespace
}  // namespace tavi
