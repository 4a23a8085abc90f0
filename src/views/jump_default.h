// The number a jump within a note offers for a response: the first number
// in its text written after '#', '@', '.' or a space ("#12", "@3", "Response-To: 4").
#ifndef TAVI_VIEWS_JUMP_DEFAULT_H_
#define TAVI_VIEWS_JUMP_DEFAULT_H_

#include <string>

#include "pager/pager_buffer.h"

namespace tavi {

// Scans lines from .. to - 1; the number as "%d", or empty when there is
// none. A number of more than 5 digits is no response number and does not
// fit the jump buffer: it is passed over.
std::string JumpDefault(const PagerBuffer& pager, int from, int to);

}  // namespace tavi

#endif  // TAVI_VIEWS_JUMP_DEFAULT_H_
