#include "screen/popups.h"

#include <algorithm>
#include <optional>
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
// Under a help page that another follows: a key (other than one that
// answers no) shows it.
constexpr std::string_view kHelpMoreFooter = " 続く: Enter で次のページ、ESC で終わり ";

int Length(std::string_view line) { return static_cast<int>(line.substr(0, line.find('\0')).size()); }

void DrawMessageBox(Screen& screen, int width, int count, std::string_view footer) {
  count = std::clamp(count, 0, kPopupLines);
  int w = width;
  for (int i = 0; i < count; ++i) w = std::max(w, Length(screen.state.popup[i]));
  int last = screen.state.cells.last_row();
  int left = (76 - w) / 2;
  int top = (last - count - 2) / 2;
  DrawBox(screen, left, top, left + w + 3, top + count + 1);
  SetAttribute(screen, screen.settings.message);
  for (int i = 0; i < count; ++i) PutText(screen, left + 2, top + 1 + i, screen.state.popup[i]);
  if (!footer.empty() && Length(footer) <= w) {
    SetAttribute(screen, screen.settings.title);
    PutText(screen, left + w + 2 - Length(footer), top + count + 1, footer);
  }
}

// MessageBox over a screen it remembers as `under` (the screen before the
// first of several boxes drawn in turn at one place).
void MessageBoxOver(Screen& screen, int width, int count, const TextScreen& under,
                    std::string_view footer = {}) {
  ShownPopup shown{under, width, count, screen.state.popup, std::string(footer)};
  DrawMessageBox(screen, width, count, footer);
  screen.state.shown_popup = std::move(shown);
}

}  // namespace

// The screen a popup was drawn over, at the terminal's size now: rows that
// stay keep their cells.
void RestoreUnder(Screen& screen, const TextScreen& under) {
  screen.state.cells = under;
  ReadLastRow(screen);
}

void SetPopupLines(Screen& screen, std::initializer_list<std::string_view> lines) {
  size_t i = 0;
  for (std::string_view line : lines) {
    if (i == screen.state.popup.size()) break;
    screen.state.popup[i++] = std::string(line);
  }
}

void MessageBox(Screen& screen, int width, int count) {
  MessageBoxOver(screen, width, count, screen.state.cells);
}

void ShowPopupAgain(Screen& screen) {
  if (!screen.state.shown_popup) return;
  ShownPopup shown = std::move(*screen.state.shown_popup);
  RestoreUnder(screen, shown.under);
  screen.state.popup = shown.lines;
  MessageBoxOver(screen, shown.width, shown.count, shown.under, shown.footer);
}

void MessageLine(Screen& screen, std::string_view text) {
  screen.state.popup[0] = std::string(text);
  MessageBox(screen, Length(text), 1);
}

InputEnd InputBox(Screen& screen, std::string_view prompt, std::string& buffer, int width,
                  std::string_view help_topic) {
  width = std::clamp(width, 0, kInputRoom);
  std::string work = buffer.substr(0, std::min(buffer.find('\0'), static_cast<size_t>(kInputRoom)));
  int key;
  const TextScreen under = screen.state.cells;
  for (;;) {
    SetPopupLines(screen, {prompt, ""});
    MessageBoxOver(screen, width, 2, under);
    MoveCursor(screen, screen.state.cells.last_row() / 2, (80 - width) / 2);
    key = LineEdit(screen, work, width);
    if (key == kEditResized) {
      // The box again where it now belongs, with the text typed so far.
      RestoreUnder(screen, under);
      continue;
    }
    if (key != kEditHelp) break;
    ShowHelp(screen, help_topic);
  }
  screen.state.shown_popup.reset();
  if (key == kEditAccepted) buffer = work;
  ConsoleWrite(screen, "\x1b[>5h");
  return key == kEditAccepted ? InputEnd::kEnter
         : key == kEditUp     ? InputEnd::kUp
         : key == kEditDown   ? InputEnd::kDown
                              : InputEnd::kEscape;
}

int Chooser(Screen& screen, int initial, int count, const std::function<void()>& draw_under,
            std::string_view help_topic) {
  if (count <= 0) return -1;
  count = std::min(count, kPopupLines);
  int s = initial >= 0 && initial < count ? initial : 0;
  std::optional<Command> last;
  const TextScreen under = screen.state.cells;
  int drawn_last_row = under.last_row();
  for (;;) {
    int bottom_row = ReadLastRow(screen);
    if (bottom_row != drawn_last_row) {
      // Resized: what the chooser stands on first, at the new size.
      if (draw_under) {
        draw_under();
      } else {
        RestoreUnder(screen, under);
      }
      drawn_last_row = bottom_row;
    }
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
        case Command::help:
          if (!help_topic.empty()) {
            // The help's pages pass through the popup lines: the items are
            // put back for the box drawn again after it.
            const std::array<std::string, kPopupLines> items = screen.state.popup;
            ShowHelp(screen, help_topic);
            screen.state.popup = items;
          }
          break;
        case Command::resize: break;  // drawn above at the new size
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
  // The topic's next line, read ahead so that a page knows whether another
  // follows; nullopt at the topic's end.
  auto next_line = [&]() -> std::optional<std::string> {
    if (!ReadLine(*file, screen.line) || (!screen.line.empty() && screen.line.view()[0] == '@')) {
      return std::nullopt;
    }
    return std::string(screen.line.view());
  };
  std::optional<std::string> ahead = next_line();
  std::optional<TextScreen> under;
  while (ahead) {
    std::vector<std::string> page;
    while (ahead && static_cast<int>(page.size()) < kHelpPageLines) {
      std::string text = std::move(*ahead);
      CutToWidth(text, 0, kHelpWidth);
      PadToWidth(text, 0, kHelpWidth);
      page.push_back(std::move(text));
      ahead = next_line();
    }
    page.resize(kHelpPageLines);
    for (int i = 0; i < kHelpPageLines; ++i) screen.state.popup[i] = page[i];
    // Every page stands on the screen from before the first.
    if (!under) under = screen.state.cells;
    MessageBoxOver(screen, 0, kHelpPageLines, *under, ahead ? kHelpMoreFooter : "");
    if (MapAnswer(screen, WaitKey(screen)) == Answer::no) break;
  }
  // What the help covered is the caller's again, as it was.
  if (under) {
    RestoreUnder(screen, *under);
    screen.state.shown_popup.reset();
  }
}

}  // namespace tavi
