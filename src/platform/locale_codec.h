// Conversion between the program's Shift-JIS and the locale's character set,
// done only where text crosses to the operating system. ASCII passes through;
// under a Shift-JIS locale nothing is converted.
#ifndef TAVI_PLATFORM_LOCALE_CODEC_H_
#define TAVI_PLATFORM_LOCALE_CODEC_H_

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/converted_text.h"

namespace tavi::platform {

class LocaleCodec {
 public:
  // codeset: the locale's character set (nl_langinfo(CODESET)).
  explicit LocaleCodec(std::string_view codeset);
  ~LocaleCodec();
  LocaleCodec(const LocaleCodec&) = delete;
  LocaleCodec& operator=(const LocaleCodec&) = delete;

  // The codec of the current locale (setlocale must have run).
  static LocaleCodec ForCurrentLocale();

  // Bytes that have no form in the target are replaced by '?' (to the locale)
  // or dropped (from the locale), so conversion never fails.
  std::string ToLocale(std::string_view sjis) const;
  std::string FromLocale(std::string_view text) const;
  bool IsIdentity() const;

  // A text the user wrote in the locale's character set (the edit file after
  // the editor), which must not lose a character unnoticed: a character with
  // no Shift-JIS form becomes '?' and the offset of the first such character
  // in `text` is reported.
  ConvertedText TextFromLocale(std::string_view text) const;

  // File names and paths, which must come back exactly as they were found: a
  // byte of the name that does not convert (a Shift-JIS name under a UTF-8
  // locale) is kept as a two-byte character of a row Shift-JIS leaves empty,
  // which NameToLocale turns back into that byte. The screen shows such a
  // character as a placeholder; ToLocale writes it as '?'.
  std::string NameFromLocale(std::string_view name) const;
  std::string NameToLocale(std::string_view sjis) const;

 private:
  // Opening a converter loads the gconv modules, which costs more than a
  // short run of the program: the converters are opened at the first text
  // that is not plain ASCII, and most runs never meet one.
  void OpenConverters() const;
  // What becomes of a byte that does not convert.
  enum class Unconvertible { kDrop, kQuestionMark, kKeep };
  // `clean` (when given) is cleared when a byte did not convert.
  // `first_bad` (when given) receives the offset in `in` of the first byte
  // that did not convert; with `whole_characters` a UTF-8 input character
  // that does not convert is stepped over whole.
  std::string Convert(iconv_t cd, std::string_view in, Unconvertible mode,
                      bool* clean = nullptr, std::optional<size_t>* first_bad = nullptr,
                      bool whole_characters = false) const;
  // Shift-JIS to the locale, with the kept bytes of names written back as
  // themselves (kKeep) or as '?'.
  std::string ConvertToLocale(std::string_view sjis, Unconvertible mode) const;
  std::string target_;  // empty when the locale is Shift-JIS itself
  mutable bool opened_ = false;
  mutable bool identity_ = true;
  mutable iconv_t to_locale_ = reinterpret_cast<iconv_t>(-1);
  mutable iconv_t from_locale_ = reinterpret_cast<iconv_t>(-1);
};

}  // namespace tavi::platform

#endif  // TAVI_PLATFORM_LOCALE_CODEC_H_
