#include "platform/dos_pattern.h"

#include <utility>

namespace tavi::platform {
namespace {

bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

size_t CharLength(std::string_view s, size_t i) {
  return IsLead(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Matches one part (base or extension) of a DOS pattern. Both sides are
// walked character by character from a character start, so every
// single-byte character compared is a whole character and is compared
// lower-cased; a double-byte one is compared as it stands (its lead byte is
// never a letter, its trail byte is not a character of its own).
bool MatchPart(std::string_view pattern, std::string_view name) {
  size_t n = 0;
  for (size_t p = 0; p < pattern.size();) {
    char c = pattern[p];
    if (c == '*') return true;
    if (c == '?') {
      if (n < name.size()) n += CharLength(name, n);
      ++p;
      continue;
    }
    size_t len = CharLength(pattern, p);
    if (n + len > name.size()) return false;
    if (len == 1 ? LowerAscii(c) != LowerAscii(name[n])
                 : c != name[n] || pattern[p + 1] != name[n + 1]) {
      return false;
    }
    p += len;
    n += len;
  }
  return n == name.size();
}

// Splits at the last '.' that is not inside a double-byte character.
std::pair<std::string_view, std::string_view> SplitExtension(std::string_view s) {
  size_t dot = std::string_view::npos;
  for (size_t i = 0; i < s.size(); i += CharLength(s, i)) {
    if (s[i] == '.') dot = i;
  }
  if (dot == std::string_view::npos) return {s, {}};
  return {s.substr(0, dot), s.substr(dot + 1)};
}

}  // namespace

bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
  auto [pbase, pext] = SplitExtension(pattern);
  auto [nbase, next] = SplitExtension(name);
  return MatchPart(pbase, nbase) && MatchPart(pext, next);
}

}  // namespace tavi::platform
