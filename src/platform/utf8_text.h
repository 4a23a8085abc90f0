// UTF-8 text taken into Shift-JIS: the test whether bytes are UTF-8 at all,
// and the conversion with the place of the first character Shift-JIS has no
// form for.
#ifndef TAVI_PLATFORM_UTF8_TEXT_H_
#define TAVI_PLATFORM_UTF8_TEXT_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavi::platform {

// Whether the bytes are well-formed UTF-8: no stray or missing continuation
// bytes, no overlong forms, surrogates or code points past U+10FFFF.
bool IsUtf8(std::string_view text);

struct Utf8Conversion {
  std::string sjis;  // the text in Shift-JIS (CP932), '?' for what has no form
  // The first character without a Shift-JIS form: its byte offset in the
  // UTF-8 text and its code point.
  std::optional<size_t> unconvertible_at;
  char32_t unconvertible = 0;
};

// Converts well-formed UTF-8 (IsUtf8) to Shift-JIS.
Utf8Conversion Utf8ToShiftJis(std::string_view utf8);

}  // namespace tavi::platform

#endif  // TAVI_PLATFORM_UTF8_TEXT_H_
