#include "screen/popups.h"

#include <algorithm>
#include <vector>

#include "base/file_services.h"
#include "screen/display_width.h"
#include "screen/keyboard.h"
#include "screen/line_editor.h"
#include "screen/screen.h"

namespace tavi {

namespace {

constexpr int kHelpPageLines = 18;
constexpr int kHelpWidth = 60;
constexpr int kInputRoom = 80;

int Length(std::string_view line) { return static_cast<int>(line.substr(0, line.find('\0')).size()); }

}  // namespace

void SetPopupLines(Screen& screen, std::initializer_list<std::string_view> lines) {
  size_t i = 0;
  for (std::string_view line : lines) {
    if (i == screen.state.popup.size()) break;
    screen.state.popup[i++] = std::string(line);
  }
}

void MessageBox(Screen& screen, int width, int count) {
  count = std::clamp(count, 0, kPopupLines);
  int w = width;
  for (int i = 0; i < count; ++i) w = std::max(w, Length(screen.state.popup[i]));
  int last = screen.state.cells.last_row();
  int left = (76 - w) / 2;
  int top = (last - count - 2) / 2;
  DrawBox(screen, left, top, left + w + 3, top + count + 1);
  SetAttribute(screen, screen.settings.message);
  for (int i = 0; i < count; ++i) PutText(screen, left + 2, top + 1 + i, screen.state.popup[i]);
}

void MessageLine(Screen& screen, std::string_view text) {
  screen.state.popup[0] = std::string(text);
  MessageBox(screen, Length(text), 1);
}

int InputBox(Screen& screen, std::string_view prompt, std::string& buffer, int width) {
  width = std::clamp(width, 0, kInputRoom);
  std::string work = buffer.substr(0, std::min(buffer.find('\0'), static_cast<size_t>(kInputRoom)));
  int key;
  for (;;) {
    SetPopupLines(screen, {prompt, ""});
    MessageBox(screen, width, 2);
    MoveCursor(screen, screen.state.cells.last_row() / 2, (80 - width) / 2);
    key = LineEdit(screen, work, width);
    if (key != kEditHelp) break;
    ShowHelp(screen, "ledt");
  }
  if (key == kEditAccepted) buffer = work;
  ConsoleWrite(screen, "\x1b[>5h");
  return key;
}

int Chooser(Screen& screen, int initial, int count) {
  if (count <= 0) return -1;
  count = std::min(count, kPopupLines);
  int s = initial >= 0 && initial < count ? initial : 0;
  std::optional<Command> last;
  for (;;) {
    int bottom_row = ReadLastRow(screen);
    int w = 0;
    for (int i = 0; i < count; ++i) w = std::max(w, Length(screen.state.popup[i]));
    int c = (80 - w) / 2;
    int f = (bottom_row - count) / 2;
    DrawBox(screen, c - 2, f - 1, c + w + 1, f + count);
    SetAttribute(screen, screen.settings.message);
    for (int i = 0; i < count; ++i) PutText(screen, c, f + i, screen.state.popup[i]);
    if (last) {
      switch (*last) {
        case Command::up: s = s == 0 ? count - 1 : s - 1; break;
        case Command::down: s = s == count - 1 ? 0 : s + 1; break;
        case Command::enter: case Command::forward: return s;
        case Command::backward: case Command::escape: return -1;
        default: break;
      }
    }
    SetAttribute(screen, screen.settings.message ^ 4);
    PutText(screen, c, f + s, screen.state.popup[s]);
    last = ReadCommand(screen);
  }
}

void ShowHelp(Screen& screen, std::string_view topic) {
  std::optional<File> file = File::TryOpen(screen.env, screen.paths.help_file, "rt");
  if (!file) return;
  for (;;) {
    if (!ReadLine(*file, screen.line)) return;
    std::string_view line = screen.line.view();
    if (!line.empty() && line[0] == '@' && line.substr(1) == topic) break;
  }
  for (;;) {
    std::vector<std::string> page;
    bool ended = false;
    while (static_cast<int>(page.size()) < kHelpPageLines) {
      if (!ReadLine(*file, screen.line) || (!screen.line.empty() && screen.line.view()[0] == '@')) {
        ended = true;
        break;
      }
      std::string text(screen.line.view());
      CutToWidth(text, 0, kHelpWidth);
      PadToWidth(text, 0, kHelpWidth);
      page.push_back(std::move(text));
    }
    if (page.empty()) return;
    page.resize(kHelpPageLines);
    for (int i = 0; i < kHelpPageLines; ++i) screen.state.popup[i] = page[i];
    MessageBox(screen, 0, kHelpPageLines);
    if (MapAnswer(screen, WaitKey(screen)) == Answer::no || ended) return;
  }
}

}  // namespace tavi
