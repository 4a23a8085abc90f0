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

void SetPopupLines(App& app, std::initializer_list<std::string_view> lines) {
  size_t i = 0;
  for (std::string_view line : lines) {
    if (i == app.screen.popup.size()) break;
    app.screen.popup[i++] = std::string(line);
  }
}

void MessageBox(App& app, int width, int count) {
  count = std::clamp(count, 0, kPopupLines);
  int w = width;
  for (int i = 0; i < count; ++i) w = std::max(w, Length(app.screen.popup[i]));
  int last = app.screen.cells.last_row();
  int left = (76 - w) / 2;
  int top = (last - count - 2) / 2;
  DrawBox(app, left, top, left + w + 3, top + count + 1);
  SetAttribute(app, app.settings.message);
  for (int i = 0; i < count; ++i) PutText(app, left + 2, top + 1 + i, app.screen.popup[i]);
}

void MessageLine(App& app, std::string_view text) {
  app.screen.popup[0] = std::string(text);
  MessageBox(app, Length(text), 1);
}

int InputBox(App& app, std::string_view prompt, std::string& buffer, int width) {
  width = std::clamp(width, 0, kInputRoom);
  std::string work = buffer.substr(0, std::min(buffer.find('\0'), static_cast<size_t>(kInputRoom)));
  int key;
  for (;;) {
    SetPopupLines(app, {prompt, ""});
    MessageBox(app, width, 2);
    MoveCursor(app, app.screen.cells.last_row() / 2, (80 - width) / 2);
    key = LineEdit(app, work, width);
    if (key != kEditHelp) break;
    ShowHelp(app, "ledt");
  }
  if (key == kEditAccepted) buffer = work;
  ConsoleWrite(app, "\x1b[>5h");
  return key;
}

int Chooser(App& app, int initial, int count) {
  if (count <= 0) return -1;
  count = std::min(count, kPopupLines);
  int s = initial >= 0 && initial < count ? initial : 0;
  std::optional<Command> last;
  for (;;) {
    int bottom_row = ReadLastRow(app);
    int w = 0;
    for (int i = 0; i < count; ++i) w = std::max(w, Length(app.screen.popup[i]));
    int c = (80 - w) / 2;
    int f = (bottom_row - count) / 2;
    DrawBox(app, c - 2, f - 1, c + w + 1, f + count);
    SetAttribute(app, app.settings.message);
    for (int i = 0; i < count; ++i) PutText(app, c, f + i, app.screen.popup[i]);
    if (last) {
      switch (*last) {
        case Command::up: s = s == 0 ? count - 1 : s - 1; break;
        case Command::down: s = s == count - 1 ? 0 : s + 1; break;
        case Command::enter: case Command::forward: return s;
        case Command::backward: case Command::escape: return -1;
        default: break;
      }
    }
    SetAttribute(app, app.settings.message ^ 4);
    PutText(app, c, f + s, app.screen.popup[s]);
    last = ReadCommand(app);
  }
}

void ShowHelp(App& app, std::string_view topic) {
  std::optional<File> file = File::TryOpen(app.env, app.paths.help_file, "rt");
  if (!file) return;
  for (;;) {
    if (!ReadLine(*file, app.line)) return;
    std::string_view line = app.line.view();
    if (!line.empty() && line[0] == '@' && line.substr(1) == topic) break;
  }
  for (;;) {
    std::vector<std::string> page;
    bool ended = false;
    while (static_cast<int>(page.size()) < kHelpPageLines) {
      if (!ReadLine(*file, app.line) || (!app.line.empty() && app.line.view()[0] == '@')) {
        ended = true;
        break;
      }
      std::string text(app.line.view());
      CutToWidth(text, 0, kHelpWidth);
      PadToWidth(text, 0, kHelpWidth);
      page.push_back(std::move(text));
    }
    if (page.empty()) return;
    page.resize(kHelpPageLines);
    for (int i = 0; i < kHelpPageLines; ++i) app.screen.popup[i] = page[i];
    MessageBox(app, 0, kHelpPageLines);
    if (MapAnswer(app, WaitKey(app)) == Answer::no || ended) return;
  }
}

}  // namespace tavi
