// Moving the large data blocks out of memory while a child runs, and back.
//
// `swaplevel` 0 moves nothing; 1 moves the index records and the list lines;
// 2 or more the pager lines as well. The image goes to the file `swapname`,
// or, for exactly "xms", to the extended-memory store ("XMS" is a file name).
// The image has no header: the record area (16 bytes a record, articles, then
// mails, then topics), the pager lines (81 × viewlinemax bytes), the list
// lines (80 bytes a line). The new flags are not saved but recomputed from
// `lastlogin`. The image lives only until the swap-in, which deletes the file
// or frees the block. Every failure ends the program.
#ifndef TAVI_PROCESS_MEMORY_SWAP_H_
#define TAVI_PROCESS_MEMORY_SWAP_H_

#include <cstddef>
#include <string_view>

#include "base/memory_services.h"
#include "config/settings.h"
#include "logindex/log_index.h"
#include "platform/env.h"
#include "process/swap_state.h"

namespace tavi {

// The length of one of the pager's display lines, as the image holds them
// (the pager keeps its lines so: pager/pager_buffer_size.h).
inline constexpr size_t kSwapPagerLineBytes = 81;

inline constexpr std::string_view kXmsUnavailable = "XMS は使えません";
inline constexpr std::string_view kXmsFull = "XMS メモリが足りません";
inline constexpr std::string_view kXmsAllocationFailed = "EMB の確保に失敗しました";
inline constexpr std::string_view kXmsWriteFailed = "XMS の書き込みに失敗しました";
inline constexpr std::string_view kXmsReadFailed = "XMS の読み込みに失敗しました";

// What a swap works on: its state, the settings that choose what moves and
// where (`swaplevel`, `swapname`, `viewlinemax`, `lastlogin`), the Env of the
// swap file and the environment, and the blocks it moves with the count
// their owner keeps of them. Start-up assembles one over the program's parts.
struct MemorySwap {
  SwapState& state;
  const Settings& settings;
  platform::Env& env;
  logindex::LogIndex& index;
  ParagraphBlock& pager_lines;
  ParagraphBlock& list_lines;
  const size_t& list_line_count;
};

// Called right before and right after the child.
void SwapOut(MemorySwap& swap);
void SwapIn(MemorySwap& swap);

}  // namespace tavi

#endif  // TAVI_PROCESS_MEMORY_SWAP_H_
