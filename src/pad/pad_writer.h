// The PadWriter: the single way records get into the net's pad file, the
// command file the macro system carries out at the next connection.
//
// A record is its header lines, an optional text line and optional body lines
// (the formatted file). How a record is closed depends on what follows it, so
// the terminator of one record is written just before the next record, or at
// the flush. The header of the record written last (PadState::last_header)
// decides which separation applies:
//   text record  (*R, *RF, *M, *N, *TP, *B): the same header again continues
//                the record with "..", otherwise "." closes it;
//   list record  (*RD, *PR, *C): the same header again adds one more text
//                line to the list, otherwise "." closes it;
//   plain record (everything else): the next header follows directly.
// Base notes, memos and (on KTXzmm) handle changes are closed at once.
//
// A record is closed on every way out: the flush at the net's close and in
// the exit steps, the close a SIGTERM or SIGHUP carries out (see
// Env::AppendOnStop), and, for a record a session left open (SIGKILL, a
// power loss), the close written before the first record of the next
// sequence (pad/pad_tail.h).
//
// Each call's output is appended with one write and synced before the call
// returns, so a record the user was told is written outlives a power loss;
// when the write or the sync fails the pad is cut back to what it was before
// the call, so the macro system never meets half a record. The pad is
// appended to in place, never replaced: the macro system shares the file.
#ifndef TAVI_PAD_PAD_WRITER_H_
#define TAVI_PAD_PAD_WRITER_H_

#include <string>
#include <string_view>

#include "base/line_buffer.h"
#include "config/settings.h"
#include "platform/env.h"

namespace tavi {

// What the writer needs from the rest of the program, kept behind an
// interface so that the writer stands alone in tests.
class PadWriterLinks {
 public:
  virtual ~PadWriterLinks() = default;
  // The net's header style (dates in the "Lines: " form): a continued text
  // record then carries a "=" line after "..".
  virtual bool HeaderStyle() = 0;
  // Shows the one-line notice and waits for any key.
  virtual void ShowNotice(std::string_view message) = 0;
};

// What the writer keeps between records: the header of the record written
// last, which decides how that record is closed by the next one or by the
// flush. Empty at start; emptied by every flush, so each net's pad starts
// afresh.
struct PadState {
  std::string last_header;
};

// What the writer works on: the Env of the pad and the formatted file, the
// settings that name them (`padname`, `formatted_file`) and the net's
// dialect, the shared line buffer the formatted file's lines pass through,
// its state, and its links. Start-up assembles one over the program's parts.
struct Pad {
  platform::Env& env;
  const Settings& settings;
  LineBuffer& line;
  PadState& state;
  PadWriterLinks& links;
};

enum class PadSeparation { kText, kList, kPlain };

// How a record with this header is closed by whatever comes next.
PadSeparation SeparationAfter(std::string_view last_header, const Dialect& dialect);
// Records the macro system needs closed at once, whatever follows them.
bool ClosedAtOnce(std::string_view header, const Dialect& dialect);

// Appends one record to the pad (`padname`) and closes the one before it. `header` and `text` are
// in LF form; the pad gets CR LF. A failure to open the pad or to write ends the program.
void PadWriter(Pad& pad, std::string_view header, std::string_view text);
// The same for a composed text: every line of the formatted file follows `text`. A failure to
// open the formatted file ends the program too; a writer that keeps the user's text in the edit
// file names it in `kept_edit_file`, and the message says where the text is.
void PadWriterWithBody(Pad& pad, std::string_view header, std::string_view text,
                       std::string_view kept_edit_file = {});

// Closes the last record, so that an outside program may read or change the
// pad; the next record then starts a fresh sequence.
inline void FlushPad(Pad& pad) { PadWriter(pad, "", ""); }

// The flush of the exit steps: a record still open when the program ends,
// however it ends, is closed. A failure is not reported: the message that
// ends the program is.
void FlushPadAtExit(Pad& pad);

}  // namespace tavi

#endif  // TAVI_PAD_PAD_WRITER_H_
