// DOS file-name patterns ("*.*", "pc*.*", "tavi.?dx") matched the DOS way:
// a name is a base and an extension, each matched on its own; "*" matches the
// rest of its part, "?" one character or nothing at the end of the part.
// Both sides are compared lower-cased.
#ifndef TAVI_PLATFORM_DOS_PATTERN_H_
#define TAVI_PLATFORM_DOS_PATTERN_H_

#include <string_view>

namespace tavi::platform {

bool MatchesDosPattern(std::string_view pattern, std::string_view name);

}  // namespace tavi::platform

#endif  // TAVI_PLATFORM_DOS_PATTERN_H_
