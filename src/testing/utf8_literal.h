// UTF-8 text written in a test as a u8 literal, as a std::string. The
// program's narrow literals are Shift-JIS; what a terminal shows is UTF-8.
#ifndef TAVI_TESTING_UTF8_LITERAL_H_
#define TAVI_TESTING_UTF8_LITERAL_H_

#include <string>
#include <string_view>

namespace tavi {

inline std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

}  // namespace tavi

#endif  // TAVI_TESTING_UTF8_LITERAL_H_
