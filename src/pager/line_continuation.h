// How a display line stands to the one before it in a text: a line of its
// own, or a later piece of the captured line the one before was cut from at
// column 80, either in text or at a TAB the cut dropped (which the captured
// line, joined again, keeps).
#ifndef TAVI_PAGER_LINE_CONTINUATION_H_
#define TAVI_PAGER_LINE_CONTINUATION_H_

#include <cstdint>

namespace tavi {

enum class LineContinuation : uint8_t { kNone, kContinues, kContinuesAfterTab };

}  // namespace tavi

#endif  // TAVI_PAGER_LINE_CONTINUATION_H_
