#include "process/memory_swap.h"

namespace tavi {

void SwapOut(App&) {}
void SwapIn(App&) {}

}  // namespace tavi
