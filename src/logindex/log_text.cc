/*
 * Reads the number at the front of a text and cuts a text behind a separator; the date parser
 * walks its fields by alternating the two.
 */
#include "logindex/log_text.h"

#include "sjis/sjis.h"

namespace tavi::logindex {

int32_t Number(std::string_view text, bool* overflow) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  bool out_of_range = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (!out_of_range) value = value * 10 + (text[i] - '0');
    // Digits past this point are scanned but no longer added, so value stays below 21474836490
    // however long the run and cannot overflow 64 bits.
    if (value > int64_t{2147483648}) out_of_range = true;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) out_of_range = true;
  if (overflow != nullptr) *overflow = out_of_range;
  // Out of range, the low 32 bits are returned: 4294967297 gives 1.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

std::optional<std::string_view> After(std::string_view text, std::string_view s) {
  // The usual case: the text begins with s, and offset 0 is always the start
  // of a character.
  if (!s.empty() && StartsWith(text, s)) return text.substr(s.size());
  size_t at = sjis::Find(text, s);
  if (at == sjis::npos) return std::nullopt;
  return text.substr(at + s.size());
}

}  // namespace tavi::logindex
