#include "platform/terminal_painter.h"

#include <curses.h>

#include <climits>
#include <algorithm>
#include <cwchar>

#include "platform/cell_glyphs.h"

namespace tavi::platform {
namespace {

// The capability as the terminal takes it: "$<...>" padding is a delay for
// terminals of another age, not bytes to send.
std::string Capability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  std::string text;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = p + 2;
      while (*end != '\0' && *end != '>') ++end;
      if (*end == '>') {
        p = end;
        continue;
      }
    }
    text += *p;
  }
  return text;
}

bool Flag(const char* name) { return tigetflag(const_cast<char*>(name)) > 0; }

void AppendFormatted(std::string& out, const std::string& capability, int a, int b = 0) {
  if (const char* text = tiparm(capability.c_str(), a, b)) out += text;
}

// A space neither reversed nor underlined: its colour and blinking do not
// show.
bool LooksBlank(const ShownCell& cell) {
  return cell.ch == U' ' && cell.width == 1 && (cell.style & (kStyleReverse | kStyleUnderline)) == 0;
}

bool IsWritableAscii(const ShownCell& cell) { return cell.width == 1 && cell.ch >= 0x20 && cell.ch < 0x7F; }

}  // namespace

TerminalControls TerminalControls::FromTerminfo(const short (&pair_colours)[8], bool colour) {
  TerminalControls c;
  c.cup = Capability("cup");
  c.csr = Capability("csr");
  c.cuf = Capability("cuf");
  c.cuf1 = Capability("cuf1");
  c.cuu1 = Capability("cuu1");
  c.ri = Capability("ri");
  c.el = Capability("el");
  c.ech = Capability("ech");
  c.el1 = Capability("el1");
  c.sgr0 = Capability("sgr0");
  c.blink = Capability("blink");
  c.rev = Capability("rev");
  c.smul = Capability("smul");
  if (colour) c.setaf = Capability("setaf");
  c.civis = Capability("civis");
  c.cnorm = Capability("cnorm");
  c.rmam = Capability("rmam");
  c.smam = Capability("smam");
  c.auto_margin = Flag("am");
  c.newline_glitch = Flag("xenl");
  for (int i = 0; i < 8; ++i) c.colours[i] = pair_colours[i];
  return c;
}

void TerminalPainter::Cleared(int lines, int columns) {
  valid_ = true;
  lines_ = lines;
  columns_ = columns;
  shown_.assign(static_cast<size_t>(lines) * columns, ShownCell{});
  row_ = column_ = -1;
  style_known_ = false;
  region_top_ = 0;
  region_bottom_ = lines - 1;
  cursor_visible_ = false;
}

void TerminalPainter::Release(int lines, std::string& out) {
  if (!style_known_ || style_ != 0) out += controls_.sgr0;
  style_ = 0;
  style_known_ = true;
  bool whole = valid_ && lines == lines_ && region_top_ == 0 && region_bottom_ == lines - 1;
  if (!whole && !controls_.csr.empty() && lines > 0) AppendFormatted(out, controls_.csr, 0, lines - 1);
  region_top_ = 0;
  region_bottom_ = lines - 1;
  if (!valid_ || cursor_visible_) out += controls_.civis;
  cursor_visible_ = false;
  row_ = column_ = -1;
}

void TerminalPainter::SetRegion(int top, int bottom, std::string& out) {
  if (region_top_ == top && region_bottom_ == bottom) return;
  AppendFormatted(out, controls_.csr, top, bottom);
  region_top_ = top;
  region_bottom_ = bottom;
  row_ = column_ = -1;  // setting the region homes the cursor on some terminals
}

void TerminalPainter::ShowCursor(bool visible, std::string& out) {
  if (visible == cursor_visible_) return;
  out += visible ? controls_.cnorm : controls_.civis;
  cursor_visible_ = visible;
}

void TerminalPainter::Scroll(const RowShift& shift, std::string& out) {
  int n = shift.by > 0 ? shift.by : -shift.by;
  if (!style_known_) SetStyle(0, out);  // the rows moved in take the background sent
  SetRegion(shift.top, shift.bottom, out);
  if (shift.by > 0) {
    // A line feed on the region's last row moves its rows up; at column 0
    // a carriage return that the line feed may bring changes nothing.
    MoveTo(shift.bottom, 0, out);
    out.append(static_cast<size_t>(n), '\n');
  } else {
    MoveTo(shift.top, column_ < 0 ? 0 : column_, out);
    for (int i = 0; i < n; ++i) out += controls_.ri;
  }
  const size_t width = static_cast<size_t>(columns_);
  auto row_at = [&](int row) { return shown_.begin() + static_cast<ptrdiff_t>(row * width); };
  // From the edge the rows move towards, so that each row is read before
  // it is written over.
  const int step = shift.by > 0 ? 1 : -1;
  const int first = shift.by > 0 ? shift.top : shift.bottom;
  const int last = shift.by > 0 ? shift.bottom : shift.top;
  for (int row = first; row != last + step; row += step) {
    const int source = row + shift.by;
    if (source >= shift.top && source <= shift.bottom) {
      std::copy(row_at(source), row_at(source + 1), row_at(row));
    } else {
      std::fill(row_at(row), row_at(row + 1), ShownCell{});
    }
  }
}

void TerminalPainter::MoveTo(int row, int column, std::string& out) {
  if (row == row_ && column == column_) return;
  std::string best;
  AppendFormatted(best, controls_.cup, row, column);
  // `prefix` and then n columns to the right, when the terminal can.
  auto consider = [&](std::string candidate, int n) {
    if (n == 1 && !controls_.cuf1.empty()) {
      candidate += controls_.cuf1;
    } else if (n > 0) {
      if (controls_.cuf.empty()) return;
      AppendFormatted(candidate, controls_.cuf, n);
    }
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  if (row_ >= 0 && column_ >= 0) {
    if (row == row_) {
      if (column > column_) consider("", column - column_);
      if (column < column_) consider("\r", column);
    } else if (row == row_ + 1 && row_ != region_bottom_ && row_ < lines_ - 1) {
      // A line feed off the region's last row would scroll it; elsewhere it
      // moves down (with or without the carriage return it may bring).
      consider("\r\n", column);
    } else if (row == row_ - 1 && !controls_.cuu1.empty()) {
      if (column >= column_) consider(controls_.cuu1, column - column_);
      consider("\r" + controls_.cuu1, column);
    }
  }
  out += best;
  row_ = row;
  column_ = column;
}

void TerminalPainter::SetStyle(uint8_t style, std::string& out) {
  if (style_known_ && style == style_) return;
  constexpr uint8_t kAttributes = kStyleBlink | kStyleReverse | kStyleUnderline;
  int colour = style >> kStyleColourShift;
  int colour_now = style_ >> kStyleColourShift;
  bool reset = !style_known_ || (style_ & kAttributes & ~style) != 0 || (colour == 0 && colour_now != 0);
  if (reset) {
    out += controls_.sgr0;
    style_ = 0;
    colour_now = 0;
  }
  uint8_t added = style & kAttributes & ~style_;
  if (added & kStyleBlink) out += controls_.blink;
  if (added & kStyleReverse) out += controls_.rev;
  if (added & kStyleUnderline) out += controls_.smul;
  if (colour != colour_now && colour >= 1 && colour <= 8 && !controls_.setaf.empty()) {
    AppendFormatted(out, controls_.setaf, controls_.colours[colour - 1]);
  }
  style_ = style;
  style_known_ = true;
}

void TerminalPainter::AppendChar(char32_t ch, std::string& out) const {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (controls_.utf8) {
    AppendUtf8(out, ch);
  } else {
    char buffer[MB_LEN_MAX];
    std::mbstate_t state{};
    size_t n = std::wcrtomb(buffer, static_cast<wchar_t>(ch), &state);
    if (n == static_cast<size_t>(-1)) {
      out += '?';
    } else {
      out.append(buffer, n);
    }
  }
}

void TerminalPainter::Put(int row, int column, const ShownCell& cell, std::string& out) {
  int width = cell.width == 2 ? 2 : 1;
  bool last_cell = row == lines_ - 1 && column + width == columns_;
  // A terminal that wraps at once would scroll the screen after its last cell.
  bool wraps_at_once = last_cell && controls_.auto_margin && !controls_.newline_glitch;
  if (wraps_at_once && (controls_.rmam.empty() || controls_.smam.empty())) return;
  MoveTo(row, column, out);
  SetStyle(cell.style, out);
  if (wraps_at_once) out += controls_.rmam;
  AppendChar(cell.ch, out);
  if (wraps_at_once) out += controls_.smam;
  ShownCell& shown = Shown(row, column);
  // Half of a wide character overwritten: the terminal takes the other half
  // away too, in a way not worth predicting.
  if (shown.width == 2 && width == 1 && column + 1 < columns_) Shown(row, column + 1).ch = kUnknown;
  if (shown.width == 0 && column > 0) Shown(row, column - 1).ch = kUnknown;
  shown = cell;
  if (width == 2) {
    ShownCell& right = Shown(row, column + 1);
    if (right.width == 2 && column + 2 < columns_) Shown(row, column + 2).ch = kUnknown;
    right = ShownCell{U' ', cell.style, 0};
  }
  column_ = column + width;
  // At the right edge the cursor waits to wrap, differently on each terminal.
  if (column_ >= columns_ || wraps_at_once) row_ = column_ = -1;
}

void TerminalPainter::Paint(const std::vector<ShownCell>& frame, int rows, int frame_columns,
                            std::optional<RowShift> shift, CursorPlace cursor, std::string& out) {
  if (rows > lines_) rows = lines_;
  int columns = frame_columns < columns_ ? frame_columns : columns_;
  if (!cursor.visible) ShowCursor(false, out);
  if (shift && !controls_.csr.empty() && (shift->by > 0 || !controls_.ri.empty()) &&
      shift->top >= 0 && shift->bottom < lines_ && shift->top < shift->bottom) {
    Scroll(*shift, out);
  }
  for (int row = 0; row < rows; ++row) {
    const ShownCell* want = &frame[static_cast<size_t>(row) * frame_columns];
    ShownCell* have = &Shown(row, 0);
    if (std::equal(want, want + columns, have)) continue;
    // Blanks are erased, not written, where the terminal library erased
    // them (the terminal then keeps their default background only): those
    // that end the row, to its end, and runs longer than kEraseRun.
    int trail = columns;
    if (columns == columns_ && LooksBlank(want[columns - 1])) {
      while (trail > 0 && want[trail - 1] == want[columns - 1]) --trail;
    }
    int column = 0;
    // So are those that begin it, where more of them than the erasing
    // costs are to go: from the row's start to the first cell kept.
    if (LooksBlank(want[0]) && !controls_.el1.empty()) {
      int first_wanted = 0, first_shown = 0;
      while (first_wanted < columns && want[first_wanted] == want[0]) ++first_wanted;
      while (first_shown < columns && have[first_shown] == want[0]) ++first_shown;
      if (first_shown < first_wanted && first_wanted - first_shown > static_cast<int>(controls_.el1.size()) &&
          first_wanted < trail) {
        MoveTo(row, first_wanted - 1, out);
        SetStyle(want[0].style, out);
        out += controls_.el1;
        if (have[first_wanted].width == 0) have[first_wanted - 1].ch = kUnknown;
        std::fill(have, have + first_wanted, want[0]);
        column = first_wanted;
      }
    }
    for (; column < columns; ++column) {
      const ShownCell& cell = want[column];
      if (cell.width == 0) {
        // A right half whose left cell is not a wide character (the frame's
        // first column): shown as a blank.
        if (column == 0 || want[column - 1].width != 2) {
          if (!(have[column] == ShownCell{U' ', cell.style, 1})) {
            Put(row, column, ShownCell{U' ', cell.style, 1}, out);
          }
        }
        continue;
      }
      bool same = have[column] == cell &&
                  (cell.width != 2 || column + 1 >= columns || have[column + 1] == want[column + 1]);
      if (same) continue;
      if (column >= trail && !controls_.el.empty()) {
        MoveTo(row, trail, out);
        SetStyle(cell.style, out);
        out += controls_.el;
        std::fill(have + trail, have + columns_, cell);
        break;
      }
      int run = 1;
      while (column + run < trail && want[column + run] == cell) ++run;
      if (run > kEraseRun && LooksBlank(cell) && !controls_.ech.empty()) {
        MoveTo(row, column, out);
        SetStyle(cell.style, out);
        AppendFormatted(out, controls_.ech, run);
        if (have[column].width == 0 && column > 0) have[column - 1].ch = kUnknown;
        if (column + run < columns_ && have[column + run].width == 0) have[column + run].ch = kUnknown;
        std::fill(have + column, have + column + run, cell);
        column += run - 1;
        continue;
      }
      // Unchanged plain cells just before, in the style already sent, are
      // written again where that is shorter than moving over them.
      if (row == row_ && column_ >= 0 && column_ < column && column - column_ <= 3 && style_known_) {
        bool rewrite = true;
        for (int c = column_; c < column && rewrite; ++c) {
          rewrite = IsWritableAscii(have[c]) && have[c] == want[c] && want[c].style == style_;
        }
        if (rewrite) {
          for (int c = column_; c < column; ++c) out += static_cast<char>(want[c].ch);
          column_ = column;
        }
      }
      Put(row, column, cell, out);
      if (cell.width == 2) ++column;
    }
  }
  if (cursor.visible && cursor.row < lines_ && cursor.column < columns_) {
    MoveTo(cursor.row, cursor.column, out);
    ShowCursor(true, out);
  } else {
    ShowCursor(false, out);
  }
}

}  // namespace tavi::platform
