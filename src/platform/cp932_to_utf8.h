// Shift-JIS text (CP932: JIS X 0208 with the NEC special characters of row
// 13 and the IBM extensions) as UTF-8, for text that leaves the program as
// Unicode (the mail export). Unlike the locale conversion, nothing is
// dropped or guessed: a byte sequence with no character becomes U+FFFD and
// is counted. Codes are converted through a table asked of the system's
// converter once per code, not a converter call per text.
#ifndef TAVI_PLATFORM_CP932_TO_UTF8_H_
#define TAVI_PLATFORM_CP932_TO_UTF8_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace tavi::platform {

struct Cp932Table;

class Cp932ToUtf8 {
 public:
  Cp932ToUtf8();
  Cp932ToUtf8(const Cp932ToUtf8&) = delete;
  Cp932ToUtf8& operator=(const Cp932ToUtf8&) = delete;

  // False when the system has no CP932 converter (a C library without its
  // character-set modules); Convert then replaces every non-ASCII byte.
  bool available() const;

  // A sequence that does not convert is taken as the Encoding Standard's
  // Shift_JIS decoder takes it: a lead byte followed by a byte of 80h or
  // above is one character's worth (both bytes give one U+FFFD); a lead byte
  // followed by an ASCII byte, or any other byte that starts nothing, gives
  // one U+FFFD and the next byte is read on its own.
  std::string Convert(std::string_view sjis);
  void AppendConverted(std::string& out, std::string_view sjis);

  // U+FFFD written since construction.
  size_t replaced() const { return replaced_; }

  // The same through the system's converter, one call per text, counting
  // into `*replaced`: what the table is held equal to.
  static std::string ConvertByIconv(std::string_view sjis, size_t* replaced);

 private:
  const Cp932Table* table_;  // built once, shared by every converter
  size_t replaced_ = 0;
};

}  // namespace tavi::platform

#endif  // TAVI_PLATFORM_CP932_TO_UTF8_H_
