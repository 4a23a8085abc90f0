// The display-code tables: what PutText shows for each character it is given.
// Filled once from the character-code file at start-up; by default the
// single-byte table is the identity and both lists are empty.
#ifndef TAVI_SCREEN_DISPLAY_CODES_H_
#define TAVI_SCREEN_DISPLAY_CODES_H_

#include <array>
#include <cstdint>

namespace tavi {

struct RangeEntry {
  uint16_t low = 0;
  uint16_t high = 0;  // 0 ends the list
  uint16_t value = 0;
  uint16_t attribute = 0;
  uint8_t mode = 0;  // 1: the code becomes value; otherwise code + value
};
inline constexpr uint8_t kRangeAbsolute = 1;
inline constexpr uint8_t kRangeRelative = 0;

struct PairEntry {
  uint16_t code = 0;  // 0 ends the list
  uint16_t replacement = 0;
  uint16_t attribute = 0;
};

// A translated JIS code and the attribute of the entry that produced it
// (0 when no entry matched or the entry keeps the current attribute).
struct Translation {
  uint16_t code;
  uint16_t attribute;
};

struct DisplayCodeTables {
  static constexpr int kRanges = 16;
  static constexpr int kPairs = 128;

  std::array<uint16_t, 256> single{};
  std::array<RangeEntry, kRanges> ranges{};
  std::array<PairEntry, kPairs> pairs{};

  DisplayCodeTables() { Reset(); }
  void Reset();
  // The pair list first, then the range list; a full list is searched to its
  // last entry.
  Translation Translate(uint16_t jis) const;
};

// The attribute a cell gets from the current one and a table entry's: only a
// non-zero low byte replaces colour and visibility; blink, reverse and
// underline of the current attribute survive.
constexpr uint16_t CellAttribute(uint16_t current, uint16_t entry) {
  return (entry & 0xFF) != 0 ? static_cast<uint16_t>((current & 0x000E) | entry) : current;
}

}  // namespace tavi

#endif  // TAVI_SCREEN_DISPLAY_CODES_H_
