// The pager's buffer: `viewlinemax` display lines of 81 bytes (80 and a NUL)
// in one block taken when a net is opened (and moved out whole while a child
// runs), the fixed header region's size, the text's line count, the default
// text attribute and the encoded-block kind of the text last loaded. Filled
// by whichever reader or confirmation shows a text; shown by the Pager.
#ifndef TAVI_PAGER_PAGER_BUFFER_H_
#define TAVI_PAGER_PAGER_BUFFER_H_

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/memory_services.h"
#include "pager/encoded_block.h"
#include "pager/line_continuation.h"
#include "pager/pager_buffer_size.h"

namespace tavi {

// The attribute of response text and of the prompt form's text.
inline constexpr uint16_t kResponseTextAttribute = 0xFFE1;
// The scroll marks and the "[_]" mark.
inline constexpr uint16_t kPagerMarkAttribute = 0xFFC1;
inline constexpr std::string_view kOutOfBuffer = "**  out of buffer  **";

struct PagerBuffer {
  ParagraphBlock lines;
  int capacity = 0;      // lines the block holds (`viewlinemax` at opening)
  int header_lines = 0;  // H: the fixed region at the top
  int total_lines = 0;   // T
  uint16_t text_attribute = kResponseTextAttribute;
  EncodedBlock block;    // kind of the text last loaded (and the ish budget)
  // Set by whoever opens a reader at a search hit: the next Pager shows the
  // first line after the header that holds the last text searched for at
  // the top of the body, its matches highlighted (and clears the flag).
  bool show_first_match = false;
  // continuation[i]: whether line i goes on with the captured line that
  // line i - 1 was cut from at column 80 (grown as such lines are stored;
  // past its end no line continues). Kept beside the 81-byte slots, which
  // stay as shown.
  std::vector<LineContinuation> continuation;

  // Line i (0 <= i < capacity), NUL-terminated.
  std::string_view Line(int i) const {
    const char* p = LineBytes(i);
    return std::string_view(p, strnlen(p, kPagerLineBytes - 1));
  }
  LineContinuation ContinuationOf(int i) const {
    return i > 0 && static_cast<size_t>(i) < continuation.size()
               ? continuation[static_cast<size_t>(i)]
               : LineContinuation::kNone;
  }
  // Whether line i is a later piece of the captured line line i - 1 holds.
  bool Continues(int i) const { return ContinuationOf(i) != LineContinuation::kNone; }
  // Stores at most 80 bytes of `text` as line i, standing to line i - 1 as
  // `continued` says.
  void SetLine(int i, std::string_view text, LineContinuation continued = LineContinuation::kNone) {
    char* p = LineBytes(i);
    size_t n = text.size() < kPagerLineBytes - 1 ? text.size() : kPagerLineBytes - 1;
    std::memcpy(p, text.data(), n);
    p[n] = '\0';
    const auto at = static_cast<size_t>(i);
    const bool goes_on = continued != LineContinuation::kNone;
    if (goes_on && at >= continuation.size()) continuation.resize(at + 1, LineContinuation::kNone);
    if (at < continuation.size()) continuation[at] = continued;
  }

 private:
  char* LineBytes(int i) {
    return reinterpret_cast<char*>(lines.data()) + static_cast<size_t>(i) * kPagerLineBytes;
  }
  const char* LineBytes(int i) const {
    return reinterpret_cast<const char*>(lines.data()) + static_cast<size_t>(i) * kPagerLineBytes;
  }
};

}  // namespace tavi

#endif  // TAVI_PAGER_PAGER_BUFFER_H_
