// What the swap-out moved and where, held until the swap-in brings it back.
#ifndef TAVI_PROCESS_SWAP_STATE_H_
#define TAVI_PROCESS_SWAP_STATE_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/extended_memory.h"

namespace tavi {

// The image of one swap-out.
struct SwapImage {
  bool active = false;  // blocks are out and must be brought back
  bool to_xms = false;
  std::string path;  // the swap file, when not to_xms
  platform::ExtendedMemory::Handle handle = 0;
  uint64_t offset = 0;  // the next byte of the extended-memory block

  // The image, in order: the records, the pager lines, the list lines.
  size_t record_bytes = 0;
  size_t pager_bytes = 0;  // 0 when the pager stayed in memory
  size_t list_bytes = 0;
  // The sizes the moved blocks had, so they come back the same.
  size_t pager_paragraphs = 0;
  size_t list_paragraphs = 0;
};

struct SwapState {
  // The store the "xms" target uses; it outlives any one swap.
  platform::ExtendedMemory xms;
  SwapImage image;
};

}  // namespace tavi

#endif  // TAVI_PROCESS_SWAP_STATE_H_
