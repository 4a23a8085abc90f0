#include "platform/utf8_text.h"

#include "platform/iconv_convert.h"

namespace tavi::platform {
namespace {

// The length of the UTF-8 sequence at text[i] and its code point, or 0
// when none is well-formed there.
size_t Sequence(std::string_view text, size_t i, char32_t* code) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  if (lead < 0x80) {
    *code = lead;
    return 1;
  }
  size_t n;
  char32_t c, min;
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2, c = lead & 0x1Fu, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3, c = lead & 0x0Fu, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4, c = lead & 0x07u, min = 0x10000;
  } else {
    return 0;
  }
  if (i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    c = c << 6 | (byte(i + k) & 0x3Fu);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  *code = c;
  return n;
}

// Closes the converter whatever way the conversion ends.
struct Converter {
  Converter() : cd(iconv_open("CP932", "UTF-8")) {}
  ~Converter() {
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
  iconv_t cd;
};

}  // namespace

bool IsUtf8(std::string_view text) {
  char32_t code;
  for (size_t i = 0; i < text.size();) {
    size_t n = Sequence(text, i, &code);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

Utf8Conversion Utf8ToShiftJis(std::string_view utf8) {
  Utf8Conversion result;
  Converter converter;
  if (converter.cd == reinterpret_cast<iconv_t>(-1)) {
    // No converter in this system: only ASCII can be taken as it is.
    for (size_t i = 0; i < utf8.size(); ++i) {
      if (static_cast<unsigned char>(utf8[i]) >= 0x80) {
        result.unconvertible_at = i;
        Sequence(utf8, i, &result.unconvertible);
        break;
      }
    }
    result.sjis = std::string(utf8);
    return result;
  }
  // A character with no Shift-JIS form (or, in text that is not UTF-8, a
  // byte that begins none): '?' in its place.
  result.sjis = IconvConvert(converter.cd, utf8, [&](size_t at, std::string& out) -> size_t {
    char32_t code = 0;
    size_t n = Sequence(utf8, at, &code);
    if (!result.unconvertible_at) {
      result.unconvertible_at = at;
      result.unconvertible = code;
    }
    out.push_back('?');
    return n == 0 ? 1 : n;
  });
  return result;
}

}  // namespace tavi::platform
