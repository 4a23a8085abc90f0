#include "platform/locale_codec.h"

#include <langinfo.h>

#include <algorithm>
#include <cerrno>
#include <cctype>

namespace tavi::platform {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  out.erase(std::remove(out.begin(), out.end(), '-'), out.end());
  out.erase(std::remove(out.begin(), out.end(), '_'), out.end());
  return out;
}

bool IsShiftJisCodeset(std::string_view codeset) {
  std::string u = Upper(codeset);
  return u == "SHIFTJIS" || u == "SJIS" || u == "CP932" || u == "WINDOWS31J" || u == "MSKANJI";
}

// The C locale's codeset is ASCII: Shift-JIS bytes cannot be shown there, so
// UTF-8 is the most useful reading of it.
std::string TargetCodeset(std::string_view codeset) {
  std::string u = Upper(codeset);
  if (u.empty() || u == "ANSIX3.41968" || u == "ASCII" || u == "USASCII") return "UTF-8";
  return std::string(codeset);
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

LocaleCodec::LocaleCodec(std::string_view codeset) {
  if (!IsShiftJisCodeset(codeset)) target_ = TargetCodeset(codeset);
}

void LocaleCodec::OpenConverters() const {
  if (opened_) return;
  opened_ = true;
  if (target_.empty()) return;
  to_locale_ = iconv_open(target_.c_str(), "CP932");
  from_locale_ = iconv_open("CP932", target_.c_str());
  identity_ = to_locale_ == kNoConverter || from_locale_ == kNoConverter;
}

bool LocaleCodec::IsIdentity() const {
  OpenConverters();
  return identity_;
}

LocaleCodec::~LocaleCodec() {
  if (to_locale_ != kNoConverter) iconv_close(to_locale_);
  if (from_locale_ != kNoConverter) iconv_close(from_locale_);
}

LocaleCodec LocaleCodec::ForCurrentLocale() { return LocaleCodec(nl_langinfo(CODESET)); }

std::string LocaleCodec::Convert(iconv_t cd, std::string_view in, bool replace) const {
  std::string out;
  out.reserve(in.size() * 3 / 2 + 8);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  char buffer[1024];
  while (src_left > 0) {
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      // An invalid or incomplete sequence: step over one byte.
      if (replace) out.push_back('?');
      ++src;
      --src_left;
    }
  }
  return out;
}

std::string LocaleCodec::ToLocale(std::string_view sjis) const {
  if (target_.empty() || IsAscii(sjis) || IsIdentity()) return std::string(sjis);
  return Convert(to_locale_, sjis, true);
}

std::string LocaleCodec::FromLocale(std::string_view text) const {
  if (target_.empty() || IsAscii(text) || IsIdentity()) return std::string(text);
  return Convert(from_locale_, text, false);
}

}  // namespace tavi::platform
