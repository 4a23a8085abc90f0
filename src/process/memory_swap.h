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

#include "startup/app.h"

namespace tavi {

inline constexpr std::string_view kXmsUnavailable = "XMS は使えません";
inline constexpr std::string_view kXmsFull = "XMS メモリが足りません";
inline constexpr std::string_view kXmsAllocationFailed = "EMB の確保に失敗しました";
inline constexpr std::string_view kXmsWriteFailed = "XMS の書き込みに失敗しました";
inline constexpr std::string_view kXmsReadFailed = "XMS の読み込みに失敗しました";

// Called right before and right after the child.
void SwapOut(App& app);
void SwapIn(App& app);

}  // namespace tavi

#endif  // TAVI_PROCESS_MEMORY_SWAP_H_
