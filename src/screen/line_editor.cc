/*
 * Runs a loop that redraws what the last key changed, places the cursor, reads one key as an edit
 * code and applies it. The text sits in a byte buffer beside an array with the kind of each byte;
 * both must change together, because moves and deletions use the kinds to keep double-byte
 * characters whole. A byte takes one screen column, so an offset into the text is also the
 * cursor's column offset.
 */
#include "screen/line_editor.h"

#include <cstring>
#include <vector>

#include "config/key_bindings.h"
#include "screen/keyboard.h"
#include "screen/screen.h"
#include "screen/terminal_session.h"
#include "sjis/sjis.h"

namespace tavi {

namespace {

constexpr uint8_t kSingle = 1, kFirst = 2, kSecond = 3;
constexpr std::string_view kDelimiters = " ,;&|^/()[]{}<>";

// NUL counts as a delimiter, so the end of the text also ends a word.
bool IsDelimiter(char c) { return c == '\0' || kDelimiters.find(c) != std::string_view::npos; }

// Waits without a timeout and discards no input, so the trail byte of a double-byte character is
// still there for the next call.
KeyRecord ReadRecord(Screen& screen) {
  // Waiting for a key needs the terminal, even before the screen is drawn
  // (an editable start-up command).
  TakeTerminal(screen);
  Present(screen);
  for (;;) {
    if (std::optional<KeyRecord> key = screen.state.terminal->ReadKey(-1)) {
      screen.state.last_shift = key->shift;
      return *key;
    }
  }
}

EditCode Action(EditAction action) { return EditCode{action, {}, 0}; }

// Shift is tested before Ctrl: with both held, the right arrow goes to the end, not to the next
// word.
EditCode ExtendedAction(uint8_t key, bool shift, bool ctrl) {
  switch (key) {
    case kRight: return Action(shift ? EditAction::to_end : ctrl ? EditAction::word_right : EditAction::right);
    case kLeft: return Action(shift ? EditAction::to_start : ctrl ? EditAction::word_left : EditAction::left);
    case kDel: return Action(shift ? EditAction::delete_to_end : EditAction::delete_at);
    case kHome: case kClr: return Action(EditAction::clear);
    case kIns: return Action(EditAction::toggle_mode);
    case kHelp: return Action(EditAction::help);
    case kUp: return Action(EditAction::up);
    case kDown: return Action(EditAction::down);
    default: return Action(EditAction::none);
  }
}

// The editor's state for one call.
class Editor {
 public:
  // The buffers have two bytes more than the limit, room for the ending NUL and for marking a pair
  // at the edge. The copy stops at a NUL inside the text, and editing starts behind the last
  // character.
  Editor(Screen& screen, const std::string& text, int limit)
      : screen_(screen), n_(limit), t_(static_cast<size_t>(limit) + 2, '\0'),
        k_(static_cast<size_t>(limit) + 2, kSingle) {
    size_t keep = std::min(text.size(), static_cast<size_t>(limit) + 1);
    keep = std::min(keep, text.find('\0'));
    std::memcpy(t_.data(), text.data(), keep);
    m_ = static_cast<int>(keep);
    for (int i = 0; i < m_; ++i) {
      if (sjis::IsLeadByte(t_[i]) && i + 1 < n_ + 2) {
        k_[i] = kFirst;
        k_[++i] = kSecond;
      }
    }
    t_pos_ = m_;
    y_ = screen.state.cells.cursor_row();
    x_ = screen.state.cells.cursor_column();
  }

  int Run(std::string& text) {
    MoveCursor(screen_, y_, x_);
    for (;;) {
      // Nonzero asks for a redraw. It is cleared below before the key is read, so an action that
      // leaves it alone, such as a cursor move, writes no text.
      if (o_ != 0) Redraw();
      if (insert_) SetInsertCursor(screen_); else SetOverwriteCursor(screen_);
      MoveCursor(screen_, y_, x_ + t_pos_);
      o_ = 0;
      EditCode code = EditKey(screen_);
      switch (code.action) {
        case EditAction::accept:
        case EditAction::help:
        case EditAction::resized:
          text.assign(t_.data(), static_cast<size_t>(m_));
          return code.action == EditAction::accept ? kEditAccepted
                 : code.action == EditAction::help ? kEditHelp
                                                   : kEditResized;
        case EditAction::cancel: return kEditCancelled;
        case EditAction::up: return kEditUp;
        case EditAction::down: return kEditDown;
        default: Apply(code);
      }
      // Actions may leave the cursor out of range or inside a pair; it is brought back here,
      // before the next key can edit at that place.
      if (t_pos_ < 0) t_pos_ = 0;
      if (t_pos_ > m_) t_pos_ = m_;
      if (k_[t_pos_] == kSecond) --t_pos_;
    }
  }

 private:
  void Redraw() {
    ConsoleWrite(screen_, "\x1b[>5h");
    MoveCursor(screen_, y_, x_);
    ConsoleWrite(screen_, std::string_view(t_.data(), static_cast<size_t>(m_)));
    // A negative count is the number of columns a shorter text left behind: removing a double-byte
    // character gives -2, so two spaces follow the text.
    if (o_ < 0) ConsoleWrite(screen_, std::string(static_cast<size_t>(-o_), ' '));
    ConsoleWrite(screen_, "\x1b[>5l");
  }

  void StepRight() { t_pos_ += k_[t_pos_] == kFirst ? 2 : 1; }
  void StepLeft() {
    if (t_pos_ == 0) return;
    --t_pos_;
    if (t_pos_ > 0 && k_[t_pos_] == kSecond) --t_pos_;
  }

  void Remove(int at, int size) {
    // The extra 1 moves the NUL along: with 5 bytes, removing 2 at offset 1 moves the three bytes
    // at 3 to 5.
    std::memmove(&t_[at], &t_[at + size], static_cast<size_t>(m_ - at - size + 1));
    std::memmove(&k_[at], &k_[at + size], static_cast<size_t>(m_ - at - size + 1));
    m_ -= size;
    o_ = -size;
  }

  void DeleteAt() {
    if (m_ > 0 && t_pos_ < m_) Remove(t_pos_, k_[t_pos_] == kFirst ? 2 : 1);
  }

  void Type(const EditCode& code) {
    int s = code.size;
    if (insert_) {
      // A full text ignores the key rather than pushing its last character out.
      if (m_ + s > n_) return;
      std::memmove(&t_[t_pos_ + s], &t_[t_pos_], static_cast<size_t>(m_ - t_pos_ + 1));
      std::memmove(&k_[t_pos_ + s], &k_[t_pos_], static_cast<size_t>(m_ - t_pos_ + 1));
      Store(code);
      m_ += s;
      t_pos_ += s;
      o_ = s;
      return;
    }
    if (t_pos_ + s > n_) return;
    // A character reaching past the end lengthens the text (also a double-byte
    // one typed over the last single byte, whose second byte would otherwise
    // fall outside the text).
    bool lengthens = t_pos_ + s > m_;
    // Overwriting within the text asks for no redraw; the character is written straight to the
    // console, where Run has already put the cursor.
    if (s == 1) {
      if (k_[t_pos_] == kFirst) {
        // The old character's second byte becomes a space.
        t_[t_pos_ + 1] = ' ';
        k_[t_pos_ + 1] = kSingle;
        // Blanks both columns of the old character and steps back, so the single byte lands in the
        // first one.
        ConsoleWrite(screen_, "  \b\b");
      }
      ConsoleWrite(screen_, std::string_view(code.bytes, 1));
    } else {
      ConsoleWrite(screen_, std::string_view(code.bytes, 2));
    }
    Store(code);
    if (lengthens) {
      m_ = t_pos_ + s;
      o_ = s;
      t_[m_] = '\0';
      k_[m_] = kSingle;
    }
    t_pos_ += s;
    // The new pair may have covered only the first byte of an old one. With a single byte at 0 and
    // a pair at 1 and 2, typing a pair at 0 leaves the old second byte at 2, which becomes a
    // space.
    if (s == 2 && k_[t_pos_] == kSecond) {
      t_[t_pos_] = ' ';
      k_[t_pos_] = kSingle;
    }
  }

  void Store(const EditCode& code) {
    t_[t_pos_] = code.bytes[0];
    if (code.size == 2) {
      k_[t_pos_] = kFirst;
      t_[t_pos_ + 1] = code.bytes[1];
      k_[t_pos_ + 1] = kSecond;
    } else {
      k_[t_pos_] = kSingle;
    }
  }

  void Apply(const EditCode& code) {
    switch (code.action) {
      case EditAction::right: StepRight(); break;
      case EditAction::left: StepLeft(); break;
      case EditAction::to_start: t_pos_ = 0; break;
      case EditAction::to_end: t_pos_ = m_; break;
      // Passes the rest of the word, then the delimiters: in "ab cd" from 0 it stops at 3.
      // Whole-character steps keep a trail byte with the value of '[' or '|' from being taken for
      // a delimiter.
      case EditAction::word_right: {
        int phase = 0;
        while (t_pos_ < m_ && phase < 2) {
          StepRight();
          bool delimiter = IsDelimiter(t_[t_pos_]);
          if (phase == 0 && delimiter) phase = 1;
          else if (phase == 1 && !delimiter) phase = 2;
        }
        break;
      }
      case EditAction::word_left: {
        int phase = 0;
        while (t_pos_ > 0 && phase < 2) {
          StepLeft();
          bool delimiter = IsDelimiter(t_[t_pos_]);
          if (phase == 0 && !delimiter) phase = 1;
          else if (phase == 1 && delimiter) phase = 2;
        }
        // The loop stopped on the delimiter before the word, so one step right reaches its start:
        // in "ab cd" from 5 it stops at 2 and ends at 3. At 0 there is no delimiter to pass.
        if (t_pos_ != 0) ++t_pos_;
        break;
      }
      case EditAction::delete_at: DeleteAt(); break;
      case EditAction::delete_before:
        if (t_pos_ > 0) {
          // Steps back over the whole previous character, so DeleteAt then removes exactly that
          // one.
          t_pos_ -= (t_pos_ >= 2 && k_[t_pos_ - 1] == kSecond) ? 2 : 1;
          DeleteAt();
        }
        break;
      case EditAction::delete_to_end:
        m_ = t_pos_;
        t_[m_] = '\0';
        k_[m_] = kSingle;
        // Blanks up to column limit + 1 whatever the old length was: with limit 10 and the cursor
        // at 4, 7 spaces follow the 4 bytes kept.
        o_ = t_pos_ - (n_ + 1);
        break;
      case EditAction::delete_to_start:
        std::memmove(&t_[0], &t_[t_pos_], static_cast<size_t>(m_ - t_pos_));
        std::memmove(&k_[0], &k_[t_pos_], static_cast<size_t>(m_ - t_pos_));
        // The blank count and the new length both need the old cursor offset, so they are taken
        // before it becomes 0.
        o_ = -t_pos_;
        m_ -= t_pos_;
        t_pos_ = 0;
        t_[m_] = '\0';
        k_[m_] = kSingle;
        break;
      case EditAction::clear:
        t_[0] = '\0';
        k_[0] = kSingle;
        o_ = -m_;
        m_ = 0;
        t_pos_ = 0;
        break;
      case EditAction::toggle_mode: insert_ = !insert_; break;
      case EditAction::typed: Type(code); break;
      default: break;
    }
  }

  Screen& screen_;
  int n_;
  std::vector<char> t_;
  std::vector<uint8_t> k_;
  int m_ = 0;
  int t_pos_ = 0;
  bool insert_ = true;
  // Starts nonzero so that the first pass of Run draws the initial text.
  int o_ = 1;
  int y_ = 0, x_ = 0;
};

}  // namespace

EditCode EditKey(Screen& screen) {
  KeyRecord key = ReadRecord(screen);
  if (platform::IsResize(key)) return Action(EditAction::resized);
  bool shift = key.shift & platform::kShiftBit;
  bool ctrl = key.shift & platform::kCtrlBit;
  uint8_t c = key.character;
  if (c == kExtendedPrefix) return ExtendedAction(key.extended, shift, ctrl);
  switch (c) {
    case 0x04: return ExtendedAction(kRight, shift, ctrl);
    case 0x13: return ExtendedAction(kLeft, shift, ctrl);
    case 0x08: return Action(shift ? EditAction::delete_to_start : EditAction::delete_before);
    case 0x16: return Action(EditAction::toggle_mode);
    case 0x0D: case 0x0A: return Action(EditAction::accept);
    case 0x1B: return Action(EditAction::cancel);
    default: break;
  }
  if (c < 0x20) return Action(EditAction::none);
  EditCode code{EditAction::typed, {static_cast<char>(c), 0}, 1};
  if (sjis::IsLeadByte(c)) {
    // Blocks until the second record arrives, so the editor never sees half a character; the shift
    // flags kept are then those of that record.
    code.bytes[1] = static_cast<char>(ReadRecord(screen).character);
    code.size = 2;
  }
  return code;
}

// The editor lasts for one call, so each call starts in insert mode with the cursor at the end,
// also after a resize exit.
int LineEdit(Screen& screen, std::string& text, int limit) {
  DetectLineMode(screen);
  Editor editor(screen, text, limit);
  return editor.Run(text);
}

}  // namespace tavi
