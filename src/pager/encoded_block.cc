/*
 * Recognises uuencoded and ish blocks one display line at a time, keeping its state in the
 * caller's EncodedBlock. The start test records the kind, which then selects the end test, so a
 * header must be accepted before an end can be found. Neither test resets the kind when a block
 * ends, so the caller can still choose a notice by it. Notices are recognised by comparing whole
 * lines with the same texts that are handed out.
 */
#include "pager/encoded_block.h"

#include "sjis/sjis.h"

namespace tavi {
namespace {

bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

// The count after the header's "[": leading spaces, an optional sign and
// decimal digits, kept in 16 bits as the budget is.
uint16_t HeaderCount(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  uint16_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // The cast wraps modulo 65536 at each digit, so "65541" gives 5.
    value = static_cast<uint16_t>(value * 10 + (text[i] - '0'));
  }
  return negative ? static_cast<uint16_t>(-value) : value;
}

}  // namespace

bool StartsEncodedBlock(std::string_view line, EncodedBlock& block) {
  if (line.starts_with("<<<") && sjis::Find(line, "ish") != sjis::npos) {
    size_t bracket = sjis::FindLastChar(line, '[');
    if (bracket != sjis::npos) {
      block.kind = EncodedBlockKind::kIsh;
      // "[ 10 ]" gives a budget of 5.
      block.ish_budget = static_cast<int16_t>(HeaderCount(line.substr(bracket + 1)) - 5);
      return true;
    }
  }
  // "begin", one more character (the space), then the mode's octal digits
  // and the space before the name.
  if (line.starts_with("begin") && line.size() > 6) {
    // The size check above makes index 6 valid; in "begin 644 x" the digits are at 6 to 8 and the
    // space at 9.
    size_t i = 6;
    while (i < line.size() && IsOctalDigit(line[i])) ++i;
    if (i < line.size() && line[i] == ' ') {
      block.kind = EncodedBlockKind::kUuencode;
      return true;
    }
  }
  return false;
}

bool EndsEncodedBlock(std::string_view line, EncodedBlock& block) {
  switch (block.kind) {
    case EncodedBlockKind::kUuencode:
      return line == "end";
    case EncodedBlockKind::kIsh:
      if (line.empty() || line.starts_with("!!")) return false;
      // Tested before the decrement, so a budget of 1 lets one counted line pass and the second
      // ends the block.
      if (block.ish_budget == 0) return true;
      block.ish_budget = static_cast<int16_t>(block.ish_budget - 1);
      return false;
    case EncodedBlockKind::kNone:
      break;
  }
  return false;
}

std::string_view CompleteBlockNotice(EncodedBlockKind kind) {
  switch (kind) {
    case EncodedBlockKind::kUuencode: return "* uu encode されたファイルがあります *";
    case EncodedBlockKind::kIsh: return "* ish 化されたファイルがあります *";
    case EncodedBlockKind::kNone: break;
  }
  return {};
}

std::string_view IncompleteBlockNotice(EncodedBlockKind kind) {
  switch (kind) {
    case EncodedBlockKind::kUuencode: return "* 不完全な uu があります *";
    case EncodedBlockKind::kIsh: return "* 不完全な ish があります *";
    case EncodedBlockKind::kNone: break;
  }
  return {};
}

bool IsCompleteBlockNotice(std::string_view line) {
  return line == CompleteBlockNotice(EncodedBlockKind::kUuencode) ||
         line == CompleteBlockNotice(EncodedBlockKind::kIsh);
}

bool IsBlockNotice(std::string_view line) {
  return IsCompleteBlockNotice(line) || line == IncompleteBlockNotice(EncodedBlockKind::kUuencode) ||
         line == IncompleteBlockNotice(EncodedBlockKind::kIsh);
}

}  // namespace tavi
