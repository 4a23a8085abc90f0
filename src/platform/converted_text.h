// A text the user wrote, converted from the locale's character set to
// Shift-JIS, with what could not be converted reported rather than lost.
#ifndef TAVI_PLATFORM_CONVERTED_TEXT_H_
#define TAVI_PLATFORM_CONVERTED_TEXT_H_

#include <cstddef>
#include <optional>
#include <string>

namespace tavi::platform {

struct ConvertedText {
  // The text in Shift-JIS; a character with no Shift-JIS form is '?'.
  std::string sjis;
  // The byte offset, in the text converted, of the first such character.
  std::optional<size_t> unconvertible;
};

}  // namespace tavi::platform

#endif  // TAVI_PLATFORM_CONVERTED_TEXT_H_
