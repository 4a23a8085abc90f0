/*
 * Searches the tables in order and takes the first match, so order settles overlapping ranges; an
 * unmatched code comes back unchanged.
 */
#include "screen/display_codes.h"

namespace tavi {

void DisplayCodeTables::Reset() {
  for (int i = 0; i < 256; ++i) single[i] = static_cast<uint16_t>(i);
  ranges.fill(RangeEntry{});
  pairs.fill(PairEntry{});
}

Translation DisplayCodeTables::Translate(uint16_t jis) const {
  for (const PairEntry& p : pairs) {
    if (p.code == 0) break;
    if (p.code == jis) return {p.replacement, p.attribute};
  }
  for (const RangeEntry& r : ranges) {
    if (r.high == 0) break;
    if (r.low <= jis && jis <= r.high) {
      // The sum wraps at 16 bits: value 0xFFFF turns 0x2345 into 0x2344.
      uint16_t code = r.mode == kRangeAbsolute ? r.value : static_cast<uint16_t>(jis + r.value);
      return {code, r.attribute};
    }
  }
  return {jis, 0};
}

}  // namespace tavi
