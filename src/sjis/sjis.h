// Shift-JIS text operations. A double-byte character is a lead byte 81h-9Fh
// or E0h-FCh followed by a trail byte; it is never split or matched in its
// middle. Characters are given as 16-bit codes: one byte, or
// lead byte * 256 + trail byte.
#ifndef TAVI_SJIS_SJIS_H_
#define TAVI_SJIS_SJIS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavi::sjis {

inline constexpr size_t npos = std::string_view::npos;

constexpr bool IsLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}
constexpr bool IsLeadByte(char c) { return IsLeadByte(static_cast<unsigned char>(c)); }

// Bytes of the character at i: 2 for a lead byte with a byte after it, else 1.
inline size_t CharLength(std::string_view text, size_t i) {
  return IsLeadByte(text[i]) && i + 1 < text.size() ? 2 : 1;
}

// The 16-bit code of the character at i.
uint16_t CodeAt(std::string_view text, size_t i);

// First position of the character `code`, or npos.
size_t FindChar(std::string_view text, uint16_t code);
// Last position of the character `code`, or npos; code 0 gives text.size().
size_t FindLastChar(std::string_view text, uint16_t code);
// First position at a character boundary where `pattern` occurs; npos for an
// empty text, an empty pattern or a pattern longer than the text.
size_t Find(std::string_view text, std::string_view pattern);
// Like Find, but only positions at or after `from` (a character boundary).
size_t FindFrom(std::string_view text, std::string_view pattern, size_t from);

// A-Z to a-z and full-width Ａ-Ｚ to ａ-ｚ; other double-byte characters kept.
void ToLower(std::string& text);
std::string Lowered(std::string_view text);

// The longest prefix of at most `limit` bytes that does not split a character.
size_t BoundaryAtOrBefore(std::string_view text, size_t limit);

}  // namespace tavi::sjis

#endif  // TAVI_SJIS_SJIS_H_
