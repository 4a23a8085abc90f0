// The two small text operations of the log grammars, on Shift-JIS lines.
#ifndef TAVI_LOGINDEX_LOG_TEXT_H_
#define TAVI_LOGINDEX_LOG_TEXT_H_

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace tavi::logindex {

// The decimal value at the start of text: leading blanks skipped, an optional
// sign, digits up to the first other character; 0 when there are none.
// `overflow` (when given) reports a value outside the signed 32-bit range.
int32_t Number(std::string_view text, bool* overflow = nullptr);

// The rest of text behind the first occurrence of s (Shift-JIS aware), or
// nothing when s does not occur.
std::optional<std::string_view> After(std::string_view text, std::string_view s);

inline bool StartsWith(std::string_view text, std::string_view prefix) {
  // Written so that a literal prefix compiles to a few compares.
  return text.size() >= prefix.size() && std::memcmp(text.data(), prefix.data(), prefix.size()) == 0;
}

}  // namespace tavi::logindex

#endif  // TAVI_LOGINDEX_LOG_TEXT_H_
