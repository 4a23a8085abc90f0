// The terminal the text screen is shown on and the keys are read from. The
// screen code keeps the cell model; a Terminal shows a snapshot of it and
// delivers key records. TtyTerminal is the real one (ncursesw on /dev/tty),
// FakeTerminal the scripted double for tests.
#ifndef TAVI_PLATFORM_TERMINAL_H_
#define TAVI_PLATFORM_TERMINAL_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace tavi::platform {

// One key press: the extended key number after a 7Fh byte (else 0), the
// character byte (7Fh for an extended key) and the shift flags.
struct KeyRecord {
  uint8_t extended = 0;
  uint8_t character = 0;
  uint8_t shift = 0;
  bool operator==(const KeyRecord&) const = default;
};

// Bits of KeyRecord::shift.
inline constexpr uint8_t kShiftBit = 0x01;
inline constexpr uint8_t kCtrlBit = 0x10;

// What ReadKey gives when the terminal has been resized to a size it can
// show the screen in: an extended key number no key has (they are 1-12),
// so it is bound to nothing. Nobody typed it.
inline constexpr uint8_t kResizeKey = 0x80;
inline constexpr KeyRecord kResizeRecord{kResizeKey, 0x7F, 0};
inline bool IsResize(const KeyRecord& key) { return key == kResizeRecord; }

enum class CursorShape : uint8_t { kDefault, kInsert, kOverwrite };

// A read-only view of the cell model: 80 columns by `rows` rows of code and
// attribute words, and the console cursor.
struct CellGrid {
  static constexpr int kColumns = 80;
  int rows = 0;
  const uint16_t* codes = nullptr;
  const uint16_t* attributes = nullptr;
  int cursor_row = 0;
  int cursor_column = 0;
  bool cursor_visible = false;
  CursorShape cursor_shape = CursorShape::kDefault;
};

class Terminal;

enum class TerminalOpenStatus { kOk, kNoTerminal, kUnknownType, kTooSmall };

// What opening the terminal gave: the terminal, or why there is none.
struct TerminalOpening {
  TerminalOpenStatus status = TerminalOpenStatus::kNoTerminal;
  std::unique_ptr<Terminal> terminal;
  int columns = 0;  // the size found, for the message when it is too small
  int rows = 0;
};

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Rows of the terminal now (a resize changes it).
  virtual int Rows() = 0;
  // Shows the grid; only what changed since the last call is sent.
  virtual void Present(const CellGrid& grid) = 0;
  // Blanks the whole terminal (the built-in screen saver); the next Present
  // draws everything again.
  virtual void Blank() = 0;
  // Waits up to timeout_ms (negative: without limit) for the next key record;
  // nullopt when the time ran out. After a resize the terminal shows what
  // was presented last and gives kResizeRecord. While it is smaller than the
  // size it was opened with, it shows one centred line saying the size
  // needed instead of the screen, and keeps the keys typed until it is
  // large enough again: then the screen comes back, kResizeRecord is given,
  // and the keys kept after it, in the order they were typed.
  virtual std::optional<KeyRecord> ReadKey(int timeout_ms) = 0;
  // Drops every key typed ahead (not the keys kept while it was too small,
  // which nobody could act on).
  virtual void DiscardInput() = 0;
  // Hands the terminal back to the user as it was found (before a child
  // process or at exit) and takes it again.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
  // While suspended: waits for one key press without echo (after a child
  // whose output the user is reading); the key has no other effect. A
  // prompt (Shift-JIS, "\n" for a line break) is written below that output
  // first.
  virtual void WaitKeySuspended(std::string_view prompt) = 0;
};

}  // namespace tavi::platform

#endif  // TAVI_PLATFORM_TERMINAL_H_
