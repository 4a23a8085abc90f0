#include "platform/tty_terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <time.h>
#include <climits>
#include <cstdio>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <langinfo.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/append_on_stop.h"
#include "platform/cell_glyphs.h"
#include "platform/curses_keys.h"
#include "platform/locale_codec.h"
#include "platform/terminal_painter.h"

namespace tavi::platform {

namespace {

// What the SIGTERM/SIGHUP handler needs to put the terminal back; a signal
// handler can reach nothing else, so this one piece of state is global. Set
// while a TtyTerminal owns /dev/tty.
struct EmergencyRestore {
  volatile sig_atomic_t armed = 0;
  int fd = -1;
  struct termios saved{};
  char reset[256] = {};
  size_t reset_length = 0;
  struct sigaction previous[5]{};
};
// Ends that leave no chance to run the exit steps: a kill, a hang-up, and
// the crashes.
constexpr int kRestoreSignals[5] = {SIGTERM, SIGHUP, SIGABRT, SIGSEGV, SIGBUS};
EmergencyRestore g_emergency;

extern "C" void RestoreOnSignal(int sig) {
  // A kill or a hang-up ends the program in an orderly way: what must
  // still be written is. A crash leaves the files as they are.
  if (sig == SIGTERM || sig == SIGHUP) AppendOnStop();
  if (g_emergency.armed) {
    if (write(g_emergency.fd, g_emergency.reset, g_emergency.reset_length) < 0) {
      // Nothing more can be done from a signal handler.
    }
    tcsetattr(g_emergency.fd, TCSANOW, &g_emergency.saved);
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

void AppendCapability(std::string& out, const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value != nullptr && value != reinterpret_cast<char*>(-1)) out += value;
}

// Colour numbers 0-7 of the attribute word (black, blue, red, magenta,
// green, cyan, yellow, white) as the terminal's ANSI colours.
constexpr short kAnsiColour[8] = {COLOR_BLACK, COLOR_BLUE,  COLOR_RED,    COLOR_MAGENTA,
                                  COLOR_GREEN, COLOR_CYAN,  COLOR_YELLOW, COLOR_WHITE};

int64_t NowMs() {
  struct timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// What fills the right cell of a two-cell character the terminal shows one
// column wide: the line that continues a box-drawing piece to the right, so
// ruled tables stay joined; else a space.
wchar_t RightFill(wchar_t ch) {
  static constexpr std::wstring_view kLightRight = L"─┌└├┬┴┼┰┸╂┠";
  static constexpr std::wstring_view kHeavyRight = L"━┏┗┣┳┻╋┯┷┿┝";
  if (kLightRight.find(ch) != std::wstring_view::npos) return L'─';
  if (kHeavyRight.find(ch) != std::wstring_view::npos) return L'━';
  return L' ';
}

// How long a lone ESC waits for the rest of an escape sequence: short, so
// ESC acts at once on a local terminal, yet longer than the gap between two
// reads of one sequence over a slow connection. ESCDELAY (milliseconds), as
// curses programs read it, sets another.
constexpr int kEscapeDelayMs = 8;

int EscapeDelayMs() {
  const char* value = std::getenv("ESCDELAY");
  if (value == nullptr || *value == '\0') return kEscapeDelayMs;
  char* end = nullptr;
  long ms = std::strtol(value, &end, 10);
  if (*end != '\0' || ms < 0 || ms > 60000) return kEscapeDelayMs;
  return static_cast<int>(ms);
}

// The most keys kept while the terminal is too small to show the screen.
constexpr size_t kHeldKeys = 64;

class TtyTerminal : public Terminal {
 public:
  // Smaller than min_columns x min_rows, the terminal shows the notice of
  // the size needed instead of the screen.
  TtyTerminal(SCREEN* screen, FILE* in, FILE* out, int fd, int min_columns, int min_rows)
      : screen_(screen), in_(in), out_(out), fd_(fd), min_columns_(min_columns),
        min_rows_(min_rows), codec_(LocaleCodec::ForCurrentLocale()), painter_(TerminalControls{}) {
    set_term(screen_);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    set_escdelay(EscapeDelayMs());
    curs_set(0);
    if (has_colors()) {
      start_color();
      use_default_colors();
      for (short i = 0; i < 8; ++i) init_pair(static_cast<short>(i + 1), kAnsiColour[i], -1);
      colours_ = true;
    }
    TerminalControls controls = TerminalControls::FromTerminfo(kAnsiColour, colours_);
    controls.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    painter_ = TerminalPainter(std::move(controls));
  }

  ~TtyTerminal() override {
    Suspend();
    delscreen(screen_);
    if (g_emergency.armed && g_emergency.fd == fd_) {
      g_emergency.armed = 0;
      for (int i = 0; i < 5; ++i) sigaction(kRestoreSignals[i], &g_emergency.previous[i], nullptr);
    }
    std::fclose(in_);
    std::fclose(out_);
  }

  int Rows() override {
    set_term(screen_);
    return LINES;
  }

  // Opened smaller than the minimum: the centred line of the size needed,
  // as a resize during the run shows it, until the terminal is resized large
  // enough (true) or ESC is pressed (false). Other keys typed meanwhile act
  // on no screen and are dropped.
  bool WaitUntilLargeEnough() {
    set_term(screen_);
    if (COLS >= min_columns_ && LINES >= min_rows_) return true;
    too_small_ = true;
    ShowSizeNotice();
    for (;;) {
      wtimeout(stdscr, -1);
      wint_t ch = 0;
      int rc = wget_wch(stdscr, &ch);
      if (rc == ERR) {
        EndIfHungUp();
        continue;
      }
      if (rc == KEY_CODE_YES && ch == KEY_RESIZE) {
        clearok(curscr, TRUE);
        if (COLS >= min_columns_ && LINES >= min_rows_) {
          too_small_ = false;
          return true;
        }
        ShowSizeNotice();
        continue;
      }
      if (rc == OK && ch == 0x1B) return false;
    }
  }

  int Columns() {
    set_term(screen_);
    return COLS;
  }

  void Present(const CellGrid& grid) override {
    // While the user has the terminal, what was shown last stays the screen
    // to come back to.
    if (suspended_) return;
    blank_ = false;
    size_t cells = static_cast<size_t>(grid.rows) * CellGrid::kColumns;
    if (too_small_) {
      // Kept, to be shown as soon as the terminal is large enough again.
      shown_codes_.assign(grid.codes, grid.codes + cells);
      shown_attributes_.assign(grid.attributes, grid.attributes + cells);
      shown_rows_ = grid.rows;
      cursor_ = {grid.cursor_row, grid.cursor_column, grid.cursor_visible, grid.cursor_shape};
      painter_.Forget();
      return;
    }
    set_term(screen_);
    int rows = grid.rows < LINES ? grid.rows : LINES;
    std::optional<RowShift> shift;
    if (!painter_.valid() || shown_rows_ != grid.rows) {
      ClearThroughCurses();
      frame_.assign(static_cast<size_t>(rows) * CellGrid::kColumns, ShownCell{});
      for (int row = 0; row < rows; ++row) BuildRow(grid, row);
    } else {
      shift = FindShift(grid, rows);
      for (int row = 0; row < rows; ++row) {
        if (!RowIs(grid, row, row)) BuildRow(grid, row);
      }
    }
    shown_codes_.assign(grid.codes, grid.codes + cells);
    shown_attributes_.assign(grid.attributes, grid.attributes + cells);
    shown_rows_ = grid.rows;
    cursor_ = {grid.cursor_row, grid.cursor_column, grid.cursor_visible, grid.cursor_shape};
    std::string out;
    painter_.Paint(frame_, rows, CellGrid::kColumns, shift,
                   CursorPlace{cursor_.row, cursor_.column, cursor_.visible}, out);
    Send(out);
    SendCursorShape(grid.cursor_shape);
  }

  void Blank() override {
    if (suspended_) return;
    set_term(screen_);
    ClearThroughCurses();
    painter_.Forget();
    blank_ = true;
  }

  std::optional<KeyRecord> ReadKey(int timeout_ms) override {
    int64_t deadline = NowMs() + timeout_ms;
    set_term(screen_);
    for (;;) {
      if (!pending_.empty()) return Pop(pending_);
      if (!too_small_ && !held_.empty()) return Pop(held_);
      int wait = -1;
      if (timeout_ms >= 0) {
        int64_t left = deadline - NowMs();
        if (left <= 0) return std::nullopt;
        wait = left > INT_MAX ? INT_MAX : static_cast<int>(left);
      }
      wtimeout(stdscr, wait);
      wint_t ch = 0;
      int rc = wget_wch(stdscr, &ch);
      if (rc == ERR) {
        if (wait < 0) EndIfHungUp();
        continue;
      }
      if (rc == KEY_CODE_YES) {
        if (ch == KEY_RESIZE) {
          Resized();
          continue;
        }
        if (std::optional<KeyRecord> key = CursesFunctionKey(static_cast<int>(ch))) Deliver(*key);
        continue;
      }
      Typed(static_cast<wchar_t>(ch));
    }
  }

  void DiscardInput() override {
    // The keys kept while the terminal was too small were never read: they
    // are not type-ahead of the key just read.
    pending_.clear();
    if (suspended_) return;
    set_term(screen_);
    flushinp();
  }

  void Suspend() override {
    if (suspended_) return;
    set_term(screen_);
    SendCursorShape(CursorShape::kDefault);
    ReleaseToCurses();
    painter_.Forget();
    endwin();
    suspended_ = true;
  }

  void WaitKeySuspended(std::string_view prompt) override {
    if (!prompt.empty()) {
      std::string text = codec_.ToLocale(prompt);
      std::fwrite(text.data(), 1, text.size(), out_);
      std::fflush(out_);
    }
    if (fd_ < 0) {
      std::fgetc(in_);
      return;
    }
    struct termios saved{};
    if (tcgetattr(fd_, &saved) != 0) return;
    struct termios raw_mode = saved;
    raw_mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw_mode.c_cc[VMIN] = 1;
    raw_mode.c_cc[VTIME] = 0;
    tcsetattr(fd_, TCSANOW, &raw_mode);
    char byte;
    if (read(fd_, &byte, 1) == 1) {
      // The rest of a key's escape sequence belongs to the same key.
      struct pollfd p = {fd_, POLLIN, 0};
      while (poll(&p, 1, 30) > 0 && (p.revents & POLLIN) && read(fd_, &byte, 1) == 1) {
      }
    }
    tcsetattr(fd_, TCSANOW, &saved);
  }

  void Resume() override {
    if (!suspended_) return;
    set_term(screen_);
    suspended_ = false;
    clearok(curscr, TRUE);
    RedrawShown();
  }

 private:
  struct Cursor {
    int row = 0, column = 0;
    bool visible = false;
    CursorShape shape = CursorShape::kDefault;
  };

  // The row of the frame that shows the row of the grid: a two-cell
  // character the terminal shows one column wide (or hidden) fills both
  // cells, so nothing old stays in the right one.
  void BuildRow(const CellGrid& grid, int row) {
    ShownCell* out = &frame_[static_cast<size_t>(row) * CellGrid::kColumns];
    for (int column = 0; column < CellGrid::kColumns; ++column) {
      Glyph g = glyphs_.At(grid, row, column);
      uint16_t a = grid.attributes[row * CellGrid::kColumns + column];
      uint8_t style = 0;
      char32_t ch = g.ch;
      if ((a & 1) == 0) {
        ch = U' ';
      } else {
        if (a & 2) style |= kStyleBlink;
        if (a & 4) style |= kStyleReverse;
        if (a & 8) style |= kStyleUnderline;
        if (colours_) style |= static_cast<uint8_t>((((a >> 5) & 7) + 1) << kStyleColourShift);
      }
      if (g.width != 2) {  // width 0 here only after a left half that took one cell
        out[column] = ShownCell{g.width == 0 ? U' ' : ch, style, 1};
        continue;
      }
      if (ch != U' ' && wcwidth(static_cast<wchar_t>(ch)) == 2) {
        out[column] = ShownCell{ch, style, 2};
        out[column + 1] = ShownCell{U' ', style, 0};
      } else {
        out[column] = ShownCell{ch, style, 1};
        out[column + 1] = ShownCell{static_cast<char32_t>(RightFill(static_cast<wchar_t>(ch))), style, 1};
      }
      ++column;
    }
  }

  // Whether row `row` of the grid is what row `old_row` showed last.
  bool RowIs(const CellGrid& grid, int row, int old_row) const {
    size_t at = static_cast<size_t>(row) * CellGrid::kColumns;
    size_t old_at = static_cast<size_t>(old_row) * CellGrid::kColumns;
    return std::memcmp(&shown_codes_[old_at], grid.codes + at, CellGrid::kColumns * 2) == 0 &&
           std::memcmp(&shown_attributes_[old_at], grid.attributes + at, CellGrid::kColumns * 2) == 0;
  }

  // The rows the grid moved since the last frame, as the terminal is to
  // scroll them: the run of rows that each show what the row `by` below
  // (above) showed, saving the most changed rows. The frame's rows move
  // with them, and count as shown.
  std::optional<RowShift> FindShift(const CellGrid& grid, int rows) {
    std::vector<bool> changed(static_cast<size_t>(rows));
    int changes = 0;
    for (int row = 0; row < rows; ++row) {
      changed[row] = !RowIs(grid, row, row);
      changes += changed[row] ? 1 : 0;
    }
    if (changes < 2) return std::nullopt;
    int best_saved = 0, best_by = 0, best_first = 0, best_last = 0;
    for (int by : {1, -1, 2, -2, 3, -3}) {
      int first = -1, saved = 0;
      for (int row = 0; row <= rows; ++row) {
        bool moved = row < rows && row + by >= 0 && row + by < rows && RowIs(grid, row, row + by);
        if (moved) {
          if (first < 0) first = row, saved = 0;
          saved += changed[row] ? 1 : 0;
          continue;
        }
        if (first >= 0 && saved > best_saved) {
          best_saved = saved, best_by = by, best_first = first, best_last = row - 1;
        }
        first = -1;
      }
    }
    if (best_saved == 0) return std::nullopt;
    // Rows that the move leaves as they were, at the end it leaves by, need
    // not move: without them the region stays the one already set (the
    // pager's text, not the blank line above it).
    if (best_by > 0) {
      while (best_first < best_last && !changed[best_first]) ++best_first;
    } else {
      while (best_last > best_first && !changed[best_last]) --best_last;
    }
    const size_t width = CellGrid::kColumns;
    auto frame_row = [&](int row) { return frame_.begin() + static_cast<ptrdiff_t>(row * width); };
    auto take = [&](int row) {
      std::copy(frame_row(row + best_by), frame_row(row + best_by + 1), frame_row(row));
      size_t at = static_cast<size_t>(row) * CellGrid::kColumns;
      std::memcpy(&shown_codes_[at], grid.codes + at, CellGrid::kColumns * 2);
      std::memcpy(&shown_attributes_[at], grid.attributes + at, CellGrid::kColumns * 2);
    };
    if (best_by > 0) {
      for (int row = best_first; row <= best_last; ++row) take(row);
    } else {
      for (int row = best_last; row >= best_first; --row) take(row);
    }
    return best_by > 0 ? RowShift{best_first, best_last + best_by, best_by}
                       : RowShift{best_first + best_by, best_last, best_by};
  }

  // Lets the terminal library clear the terminal (it then knows what the
  // terminal shows); the painter starts from the blank screen.
  void ClearThroughCurses() {
    ReleaseToCurses();
    clearok(curscr, TRUE);
    werase(stdscr);
    wnoutrefresh(stdscr);
    doupdate();
    painter_.Cleared(LINES, COLS);
  }

  // Before the terminal library draws or hands the terminal back: the
  // terminal as it believes it to be.
  void ReleaseToCurses() {
    std::string out;
    painter_.Release(LINES, out);
    Send(out);
  }

  void Send(const std::string& bytes) {
    if (bytes.empty()) return;
    std::fwrite(bytes.data(), 1, bytes.size(), out_);
    std::fflush(out_);
  }

  void SendCursorShape(CursorShape shape) {
    if (shape == shape_sent_) return;
    // DECSCUSR: 0 the terminal's own, 1 blinking block, 3 blinking underline.
    const char* sequence = shape == CursorShape::kInsert      ? "\x1b[1 q"
                           : shape == CursorShape::kOverwrite ? "\x1b[3 q"
                                                              : "\x1b[0 q";
    std::fputs(sequence, out_);
    std::fflush(out_);
    shape_sent_ = shape;
  }

  static KeyRecord Pop(std::deque<KeyRecord>& keys) {
    KeyRecord key = keys.front();
    keys.pop_front();
    return key;
  }

  // A key typed: for the reader, or kept while the screen cannot be shown.
  void Deliver(KeyRecord key) {
    if (!too_small_) {
      pending_.push_back(key);
    } else if (held_.size() < kHeldKeys) {
      held_.push_back(key);
    }
  }

  // The terminal has a new size (ncurses has taken it into LINES and COLS).
  // What the terminal shows is not known any more (a terminal that gets
  // shorter may scroll its lines up): the next update repaints it all.
  void Resized() {
    clearok(curscr, TRUE);
    if (COLS < min_columns_ || LINES < min_rows_) {
      too_small_ = true;
      ShowSizeNotice();
      return;
    }
    too_small_ = false;
    RedrawShown();
    if (pending_.empty() || !IsResize(pending_.back())) pending_.push_back(kResizeRecord);
  }

  // One line in the middle of the terminal: the size needed (and the size
  // now, where there is room for it).
  void ShowSizeNotice() {
    ReleaseToCurses();
    painter_.Forget();
    clearok(curscr, TRUE);
    werase(stdscr);
    char full[160], needed[80], bare[32];
    std::snprintf(full, sizeof full, "端末が小さすぎます: %d 桁 × %d 行以上が必要です (いまは %d 桁 × %d 行)",
                  min_columns_, min_rows_, COLS, LINES);
    std::snprintf(needed, sizeof needed, "%d 桁 × %d 行以上が必要です", min_columns_, min_rows_);
    std::snprintf(bare, sizeof bare, "%dx%d", min_columns_, min_rows_);
    std::wstring line;
    int width = 0;
    for (const char* text : {full, needed, bare}) {
      std::string local = codec_.ToLocale(text);
      line.assign(local.size() + 1, L'\0');
      size_t n = std::mbstowcs(line.data(), local.c_str(), line.size());
      line.resize(n == static_cast<size_t>(-1) ? 0 : n);
      width = wcswidth(line.c_str(), line.size());
      if (width >= 0 && width <= COLS) break;
    }
    if (width < 0 || width > COLS) width = COLS;
    mvwaddnwstr(stdscr, LINES / 2, (COLS - width) / 2, line.c_str(), static_cast<int>(line.size()));
    curs_set(0);
    wnoutrefresh(stdscr);
    doupdate();
  }

  // Draws what was last presented again (after a resize or a child).
  void RedrawShown() {
    if (suspended_ || shown_rows_ == 0) return;
    painter_.Forget();
    if (blank_) {  // the saver stays dark through a resize
      ClearThroughCurses();
      painter_.Forget();
      return;
    }
    std::vector<uint16_t> codes = shown_codes_, attributes = shown_attributes_;
    CellGrid grid;
    grid.rows = shown_rows_;
    grid.codes = codes.data();
    grid.attributes = attributes.data();
    grid.cursor_row = cursor_.row;
    grid.cursor_column = cursor_.column;
    grid.cursor_visible = cursor_.visible;
    grid.cursor_shape = cursor_.shape;
    Present(grid);
  }

  void Typed(wchar_t ch) {
    if (ch == 0x7F || ch == 0x08) {
      Deliver({0, 0x08, 0});  // Backspace, whatever the terminal sends
      return;
    }
    if (ch < 0x20) {
      bool ctrl = ch != 0x09 && ch != 0x0D && ch != 0x1B;
      Deliver({0, static_cast<uint8_t>(ch), ctrl ? kCtrlBit : uint8_t{0}});
      return;
    }
    if (ch < 0x7F) {
      Deliver({0, static_cast<uint8_t>(ch), 0});
      return;
    }
    char buffer[MB_LEN_MAX];
    std::mbstate_t state{};
    size_t n = std::wcrtomb(buffer, ch, &state);
    if (n == static_cast<size_t>(-1)) return;
    std::string sjis = codec_.FromLocale(std::string_view(buffer, n));
    // Only a character with a Shift-JIS form of one or two bytes is typed.
    if (sjis.empty() || sjis.size() > 2) return;
    for (char b : sjis) Deliver({0, static_cast<uint8_t>(b), 0});
  }

  // A blocking read that fails means the terminal went away: end the way a
  // hang-up does, restoring what can be restored.
  void EndIfHungUp() {
    if (fd_ < 0) return;
    struct pollfd p = {fd_, POLLIN, 0};
    if (poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) raise(SIGHUP);
  }

  SCREEN* screen_;
  FILE* in_;
  FILE* out_;
  int fd_;
  int min_columns_, min_rows_;
  LocaleCodec codec_;
  CellGlyphs glyphs_;
  bool colours_ = false;
  bool suspended_ = false;
  bool blank_ = false;  // the built-in saver has blanked the terminal
  std::vector<uint16_t> shown_codes_;
  std::vector<uint16_t> shown_attributes_;
  int shown_rows_ = 0;
  // What the terminal is to show of the cells last presented, and what it
  // shows.
  std::vector<ShownCell> frame_;
  TerminalPainter painter_;
  Cursor cursor_;
  CursorShape shape_sent_ = CursorShape::kDefault;
  std::deque<KeyRecord> pending_;
  // Smaller than the minimum: the notice is shown, and typed keys are kept
  // in held_ until the screen can be shown again.
  bool too_small_ = false;
  std::deque<KeyRecord> held_;
};

void ArmEmergencyRestore(int fd, const struct termios& saved) {
  std::string reset = "\x1b[0m\x1b[0 q";
  // The painter keeps a scroll region set; the user's shell needs the whole
  // screen back (a resize resets the region on the terminals that have one).
  char* region = tigetstr(const_cast<char*>("csr"));
  if (region != nullptr && region != reinterpret_cast<char*>(-1)) {
    if (const char* whole = tiparm(region, 0, LINES - 1)) reset += whole;
  }
  AppendCapability(reset, "cnorm");
  AppendCapability(reset, "rmkx");
  AppendCapability(reset, "rmcup");
  if (reset.size() >= sizeof g_emergency.reset) reset.resize(sizeof g_emergency.reset - 1);
  std::memcpy(g_emergency.reset, reset.data(), reset.size());
  g_emergency.reset_length = reset.size();
  g_emergency.fd = fd;
  g_emergency.saved = saved;
  struct sigaction action{};
  action.sa_handler = RestoreOnSignal;
  // One of these signals arriving while the handler runs for another waits
  // until it has raised its own: the pad's closing line is appended once.
  sigemptyset(&action.sa_mask);
  for (int sig : kRestoreSignals) sigaddset(&action.sa_mask, sig);
  for (int i = 0; i < 5; ++i) sigaction(kRestoreSignals[i], &action, &g_emergency.previous[i]);
  g_emergency.armed = 1;
}

}  // namespace

TerminalOpening OpenTtyTerminal(int min_columns, int min_rows) {
  TerminalOpening result;
  int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return result;
  struct winsize size{};
  struct termios saved{};
  if (!isatty(fd) || ioctl(fd, TIOCGWINSZ, &size) != 0 || tcgetattr(fd, &saved) != 0) {
    close(fd);
    return result;
  }
  result.columns = size.ws_col;
  result.rows = size.ws_row;
  int in_fd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  FILE* out = fdopen(fd, "w");
  FILE* in = in_fd >= 0 ? fdopen(in_fd, "r") : nullptr;
  if (out == nullptr || in == nullptr) {
    if (out != nullptr) std::fclose(out); else close(fd);
    if (in != nullptr) std::fclose(in); else if (in_fd >= 0) close(in_fd);
    return result;
  }
  const char* type = std::getenv("TERM");
  // The size is the terminal's own, as checked above, not LINES/COLUMNS.
  use_tioctl(TRUE);
  SCREEN* screen = type != nullptr && *type != '\0' ? newterm(type, out, in) : nullptr;
  if (screen == nullptr) {
    std::fclose(in);
    std::fclose(out);
    result.status = TerminalOpenStatus::kUnknownType;
    return result;
  }
  ArmEmergencyRestore(fd, saved);
  auto terminal = std::make_unique<TtyTerminal>(screen, in, out, fd, min_columns, min_rows);
  // Too small to start in: wait, as a terminal made too small later does.
  if (!terminal->WaitUntilLargeEnough()) {
    result.columns = terminal->Columns();
    result.rows = terminal->Rows();
    terminal.reset();
    result.status = TerminalOpenStatus::kTooSmall;
    return result;
  }
  result.terminal = std::move(terminal);
  result.status = TerminalOpenStatus::kOk;
  return result;
}

std::unique_ptr<Terminal> OpenStreamTerminal(const char* type, FILE* in, FILE* out, int rows,
                                             int columns) {
  SCREEN* screen = newterm(type, out, in);
  if (screen == nullptr) return nullptr;
  set_term(screen);
  resize_term(rows, columns);
  return std::make_unique<TtyTerminal>(screen, in, out, -1, columns, rows);
}

}  // namespace tavi::platform
