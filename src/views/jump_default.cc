/*
 * Walks the lines character by character, so a byte inside a double-byte character is not taken
 * for a mark, and returns at the first short enough run of digits that follows one.
 */
#include "views/jump_default.h"

#include <algorithm>

#include "sjis/sjis.h"

namespace tavi {
namespace {

constexpr size_t kJumpDigits = 5;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsMark(char c) { return c == '#' || c == '@' || c == '.' || c == ' '; }

}  // namespace

std::string JumpDefault(const PagerBuffer& pager, int from, int to) {
  for (int i = std::max(from, 0); i < std::min(to, pager.capacity); ++i) {
    std::string_view line = pager.Line(i);
    size_t at = 0;
    while (at < line.size()) {
      size_t length = sjis::CharLength(line, at);
      if (length == 1 && IsMark(line[at]) && at + 1 < line.size() && IsDigit(line[at + 1])) {
        size_t begin = at + 1, end = begin;
        while (end < line.size() && IsDigit(line[end])) ++end;
        // Five digits at most keep the value within 99999. Leading zeros count towards the five
        // but drop out of the result, so "#007" gives "7".
        if (end - begin <= kJumpDigits) {
          unsigned value = 0;
          for (size_t k = begin; k < end; ++k) value = value * 10 + static_cast<unsigned>(line[k] - '0');
          return std::to_string(value);
        }
        at = end;
        continue;
      }
      at += length;
    }
  }
  return {};
}

}  // namespace tavi
