// The names of files made by Env::CreateUniqueFile: a prefix followed by
// six letters and digits, so that what such a run left behind is known by
// its name alone.
#ifndef TAVI_PLATFORM_UNIQUE_NAMES_H_
#define TAVI_PLATFORM_UNIQUE_NAMES_H_

#include <cstddef>
#include <string_view>

namespace tavi::platform {

inline constexpr size_t kUniqueSuffixLength = 6;
inline constexpr std::string_view kUniqueNameChars =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Whether `name` is `prefix` followed by exactly one unique suffix.
bool IsUniqueName(std::string_view name, std::string_view prefix);

}  // namespace tavi::platform

#endif  // TAVI_PLATFORM_UNIQUE_NAMES_H_
