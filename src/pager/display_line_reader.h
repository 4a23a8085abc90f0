// The reader through which every text shown in the pager is read: one
// display line of at most 80 columns at a time, with uuencoded and ish
// blocks folded to a one-line notice when `presscode` is on.
#ifndef TAVI_PAGER_DISPLAY_LINE_READER_H_
#define TAVI_PAGER_DISPLAY_LINE_READER_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "base/file_services.h"
#include "base/line_buffer.h"
#include "pager/encoded_block.h"
#include "pager/line_continuation.h"

namespace tavi {

inline constexpr int kDisplayColumns = 80;
// The most bytes one display line can use: 80 columns of text and CR LF.
inline constexpr size_t kDisplayLineMaxBytes = kDisplayColumns + 2;

struct DisplayLineCut {
  std::string line;  // the display line, its line end dropped
  size_t consumed;   // bytes used, where the next display line starts
};

// Cuts the bytes found at a file position to one display line: it ends at
// CR (with an LF after it), LF, NUL or (with `end_mark_ends`) 1Ah, which are
// dropped; a TAB goes to the next multiple of 8 and is dropped, ending the
// line, when it reaches column 80; a double-byte character that would pass
// column 80 is left for the next line. Bytes past the first
// kDisplayLineMaxBytes are not looked at.
DisplayLineCut CutDisplayLine(std::string_view bytes, bool end_mark_ends = true);
// The same into a line buffer; returns the bytes used. A line that ends
// within 79 bytes and holds no TAB needs no cut and is taken as it stands.
size_t CutDisplayLineInto(std::string_view bytes, LineBuffer& line, bool end_mark_ends = true);

// The end-of-article test for two consecutive lines, the earlier first.
using EndsArticleTest = std::function<bool(std::string_view earlier, std::string_view later)>;

struct DisplayLineOptions {
  // Fold encoded blocks to their notice (`presscode`).
  bool presscode = true;
  // Called when a block starts: the reading mark, shown while it is skipped.
  std::function<void()> show_reading;
  EndsArticleTest ends_article;
};

// Reads the next display line of a file opened in binary mode into `line`
// and leaves the file just after the bytes it used; false at the end of the
// file. A 1Ah byte that ends the text (File::EndMarkAt) ends the line and is
// dropped; one inside a log is shown as the control byte it is. When the line starts an encoded block the block's kind goes into
// `block`; with `presscode` on the block is then skipped, and `line` holds
// its notice (complete, or incomplete when the end of the article comes
// first: the file is then left at the line that ended the article and the
// kind goes back to kNone) or, when the file ends inside the block, the last
// line read, the kind kept. `next`, when given, tells how the next display
// line stands to this one: a later piece of its captured line where this one
// was cut at column 80 (kNone after a notice).
bool ReadDisplayLine(File& file, LineBuffer& line, EncodedBlock& block,
                     const DisplayLineOptions& options, LineContinuation* next = nullptr);

}  // namespace tavi

#endif  // TAVI_PAGER_DISPLAY_LINE_READER_H_
