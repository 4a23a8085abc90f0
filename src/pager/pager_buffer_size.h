// The size of the pager's line buffer: `viewlinemax` display lines of 81
// bytes, taken in 16-byte paragraphs when a net is opened and moved out whole
// while a child runs.
#ifndef TAVI_PAGER_PAGER_BUFFER_SIZE_H_
#define TAVI_PAGER_PAGER_BUFFER_SIZE_H_

#include <cstddef>

#include "base/memory_services.h"
#include "process/memory_swap.h"

namespace tavi {

inline constexpr size_t kPagerLineBytes = 81;
static_assert(kPagerLineBytes == kSwapPagerLineBytes, "the swap moves the pager's lines whole");

inline size_t PagerLineBytes(int viewlinemax) {
  return viewlinemax < 0 ? 0 : static_cast<size_t>(viewlinemax) * kPagerLineBytes;
}

inline size_t PagerParagraphs(int viewlinemax) {
  return PagerLineBytes(viewlinemax) / ParagraphBlock::kParagraph + 1;
}

}  // namespace tavi

#endif  // TAVI_PAGER_PAGER_BUFFER_SIZE_H_
