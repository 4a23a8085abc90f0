// What the terminal shows, cell by cell, and the bytes that turn it into the
// next frame: only the cells that changed, rows scrolled by the terminal
// itself when a frame moves them (the scroll region stays set from frame to
// frame), the cursor moved relatively where that is shorter, an attribute
// sent only when it changes.
#ifndef TAVI_PLATFORM_TERMINAL_PAINTER_H_
#define TAVI_PLATFORM_TERMINAL_PAINTER_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavi::platform {

// Bits of ShownCell::style; the colour pair (0: the terminal's default
// colours, 1-8: the eight ANSI colours on the default background) is kept
// above them.
inline constexpr uint8_t kStyleBlink = 0x01;
inline constexpr uint8_t kStyleReverse = 0x02;
inline constexpr uint8_t kStyleUnderline = 0x04;
inline constexpr int kStyleColourShift = 4;

// One terminal cell: the character and how it is drawn.
struct ShownCell {
  char32_t ch = U' ';
  uint8_t style = 0;
  uint8_t width = 1;  // 2: a wide character's left cell; 0: its right cell
  bool operator==(const ShownCell&) const = default;
};

// The terminal's control sequences, from its terminfo entry (padding taken
// out). An empty one is missing: what needs it is done another way or not
// at all.
struct TerminalControls {
  std::string cup;    // parameterised: row, column
  std::string csr;    // parameterised: top, bottom
  std::string cuf;    // parameterised: columns to the right
  std::string cuf1, cuu1, ri, el, el1;
  std::string ech;    // parameterised: cells to erase
  std::string sgr0, blink, rev, smul;
  std::string setaf;  // parameterised: colour
  std::string civis, cnorm;
  std::string rmam, smam;
  bool auto_margin = false;    // writing the last column wraps...
  bool newline_glitch = false;  // ...only when the next character comes
  short colours[8] = {};  // the colour numbers of pairs 1-8 for setaf
  bool utf8 = true;  // the locale's encoding; else characters go through wcrtomb

  // The current terminal's (after set_term).
  static TerminalControls FromTerminfo(const short (&pair_colours)[8], bool colour);
};

// Rows top..bottom of the terminal move up by `by` rows (down when
// negative); the rows moved in are blank.
struct RowShift {
  int top = 0, bottom = 0, by = 0;
};

struct CursorPlace {
  int row = 0, column = 0;
  bool visible = false;
};

class TerminalPainter {
 public:
  explicit TerminalPainter(TerminalControls controls) : controls_(std::move(controls)) {}

  // The terminal has just been cleared, lines x columns, by the terminal
  // library: every cell blank in the default colours, nothing else known.
  void Cleared(int lines, int columns);
  // What the terminal shows is not known any more (until Cleared).
  void Forget() { valid_ = false; }
  bool valid() const { return valid_; }

  // Appends what makes the terminal show `frame` (rows x frame_columns
  // cells, drawn at the top left) with the cursor at `cursor`; `shift`
  // moves rows of what is shown first.
  void Paint(const std::vector<ShownCell>& frame, int rows, int frame_columns,
             std::optional<RowShift> shift, CursorPlace cursor, std::string& out);
  // Appends what leaves the terminal as the terminal library believes it
  // to be before it draws again or hands the terminal back: attributes
  // off, the whole screen as the scroll region, the cursor hidden.
  // `lines` is the terminal's height now.
  void Release(int lines, std::string& out);

 private:
  static constexpr char32_t kUnknown = 0xFFFFFFFF;
  // Longer runs of one blank are erased: erasing and moving on cost about
  // that much.
  static constexpr int kEraseRun = 12;
  ShownCell& Shown(int row, int column) { return shown_[static_cast<size_t>(row) * columns_ + column]; }
  void Scroll(const RowShift& shift, std::string& out);
  void MoveTo(int row, int column, std::string& out);
  void SetStyle(uint8_t style, std::string& out);
  void Put(int row, int column, const ShownCell& cell, std::string& out);
  void AppendChar(char32_t ch, std::string& out) const;
  void SetRegion(int top, int bottom, std::string& out);
  void ShowCursor(bool visible, std::string& out);

  TerminalControls controls_;
  bool valid_ = false;
  int lines_ = 0, columns_ = 0;
  std::vector<ShownCell> shown_;
  // The terminal's state as last sent; row -1 (or style_known_ false): not known.
  int row_ = -1, column_ = -1;
  uint8_t style_ = 0;
  bool style_known_ = false;
  int region_top_ = 0, region_bottom_ = 0;
  bool cursor_visible_ = false;
};

}  // namespace tavi::platform

#endif  // TAVI_PLATFORM_TERMINAL_PAINTER_H_
