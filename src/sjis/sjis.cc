#include "sjis/sjis.h"

#include <cstring>

namespace tavi::sjis {

uint16_t CodeAt(std::string_view text, size_t i) {
  auto b = static_cast<unsigned char>(text[i]);
  if (CharLength(text, i) == 2) return static_cast<uint16_t>(b << 8 | static_cast<unsigned char>(text[i + 1]));
  return b;
}

size_t FindChar(std::string_view text, uint16_t code) {
  // An empty view may point nowhere, which memchr must not be given.
  if (text.empty()) return npos;
  if (code < 0x100 && !IsLeadByte(static_cast<unsigned char>(code))) {
    // Fast path: a single-byte character can only be mistaken for the trail
    // byte of a double-byte character, which the walk below steps over.
    const char* p = static_cast<const char*>(std::memchr(text.data(), code, text.size()));
    if (p == nullptr) return npos;
    bool has_lead = false;
    for (size_t i = 0; i < static_cast<size_t>(p - text.data()); ++i) {
      if (static_cast<unsigned char>(text[i]) >= 0x80) {
        has_lead = true;
        break;
      }
    }
    if (!has_lead) return static_cast<size_t>(p - text.data());
  }
  for (size_t i = 0; i < text.size(); i += CharLength(text, i)) {
    if (CodeAt(text, i) == code) return i;
  }
  return npos;
}

size_t FindLastChar(std::string_view text, uint16_t code) {
  if (code == 0) return text.size();
  size_t found = npos;
  for (size_t i = 0; i < text.size(); i += CharLength(text, i)) {
    if (CodeAt(text, i) == code) found = i;
  }
  return found;
}

size_t FindFrom(std::string_view text, std::string_view pattern, size_t from) {
  if (text.empty() || pattern.empty() || pattern.size() > text.size()) return npos;
  // A byte-wise search finds the candidates fast; the walk over character
  // boundaries then rejects a match that begins inside a character.
  size_t i = from;
  while (i + pattern.size() <= text.size()) {
    size_t hit = text.find(pattern, i);
    if (hit == std::string_view::npos) return npos;
    while (i < hit) i += CharLength(text, i);
    if (i == hit) return hit;
  }
  return npos;
}

size_t Find(std::string_view text, std::string_view pattern) {
  return FindFrom(text, pattern, 0);
}

void ToLower(std::string& text) {
  for (size_t i = 0; i < text.size(); i += CharLength(text, i)) {
    auto b = static_cast<unsigned char>(text[i]);
    if (b >= 'A' && b <= 'Z') {
      text[i] = static_cast<char>(b - 'A' + 'a');
    } else if (b == 0x82 && CharLength(text, i) == 2) {
      auto t = static_cast<unsigned char>(text[i + 1]);
      if (t >= 0x60 && t <= 0x79) text[i + 1] = static_cast<char>(t + 0x21);
    }
  }
}

std::string Lowered(std::string_view text) {
  std::string out(text);
  ToLower(out);
  return out;
}

size_t BoundaryAtOrBefore(std::string_view text, size_t limit) {
  if (limit >= text.size()) return text.size();
  size_t i = 0;
  while (i < limit) {
    size_t len = CharLength(text, i);
    if (i + len > limit) break;
    i += len;
  }
  return i;
}

}  // namespace tavi::sjis
