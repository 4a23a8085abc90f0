/*
 * Copies text byte by byte, expanding control bytes outside the layout to two characters.
 */
#include "platform/printable_text.h"

namespace tavi::platform {

std::string PrintableText(std::string_view text, std::string_view layout) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Unsigned, since where char is signed bytes from 80h up would compare below 20h.
    auto b = static_cast<unsigned char>(c);
    if ((b < 0x20 || b == 0x7F) && layout.find(c) == std::string_view::npos) {
      out += '^';
      // Flipping bit 40h gives the caret letter: 1Bh becomes 5Bh "[", 7Fh becomes 3Fh "?".
      out += static_cast<char>(b ^ 0x40);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace tavi::platform
