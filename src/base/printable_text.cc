/*
 * Overwrites control bytes in a copy of the text, so the length never changes.
 */
#include "base/printable_text.h"

namespace tavi {
namespace {

// Without the cast, a signed char would put bytes from 80h up below 20h.
bool IsControl(char b) { return static_cast<unsigned char>(b) < 0x20 || b == '\x7f'; }

std::string Printable(std::string_view text, bool keep_line_feeds) {
  std::string shown(text);
  for (char& b : shown) {
    if (IsControl(b) && !(keep_line_feeds && b == '\n')) b = '?';
  }
  return shown;
}

}  // namespace

std::string PrintableText(std::string_view text) { return Printable(text, false); }
std::string PrintableMessage(std::string_view text) { return Printable(text, true); }

}  // namespace tavi
