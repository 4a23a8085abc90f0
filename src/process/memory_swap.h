// Moving the large data blocks out of memory while a child runs, and back.
#ifndef TAVI_PROCESS_MEMORY_SWAP_H_
#define TAVI_PROCESS_MEMORY_SWAP_H_

#include "startup/app.h"

namespace tavi {

// Not built yet: both leave every block where it is, which is what
// `swaplevel` 0 asks for.
void SwapOut(App& app);
void SwapIn(App& app);

}  // namespace tavi

#endif  // TAVI_PROCESS_MEMORY_SWAP_H_
