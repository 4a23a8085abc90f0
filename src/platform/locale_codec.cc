#include "platform/locale_codec.h"

#include <langinfo.h>

#include <algorithm>
#include <cctype>
#include <clocale>

#include "platform/cp932_to_utf8.h"
#include "platform/iconv_convert.h"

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

bool IsAsciiCodeset(std::string_view codeset) {
  std::string u = Upper(codeset);
  return u.empty() || u == "ANSIX3.41968" || u == "ASCII" || u == "USASCII";
}

// The C locale's codeset is ASCII: Shift-JIS bytes cannot be shown there, so
// UTF-8 is the most useful reading of it. EUC-JP is converted as Microsoft's
// variant, which gives the NEC special characters (row 13) and the IBM
// extensions of CP932 a form of their own instead of none.
std::string TargetCodeset(std::string_view codeset) {
  if (IsAsciiCodeset(codeset)) return "UTF-8";
  if (Upper(codeset) == "EUCJP") return "EUC-JP-MS";
  return std::string(codeset);
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// A byte kept from a name is the pair EBh or ECh (its top bit) and a trail
// byte 40h.. carrying its low seven bits, 7Fh stepped over. CP932 assigns
// nothing in these rows, so no converted text holds such a pair, and the
// screen has no glyph for them (unlike 85h, the PC-9801's half-width row).
constexpr unsigned char kKeptLead = 0xEB;
// Texts from this size on are converted to UTF-8 through the code table.
constexpr size_t kTableTextBytes = 32 * 1024;

void AppendKept(std::string& out, unsigned char byte) {
  unsigned trail = 0x40u + (byte & 0x7Fu);
  if (trail >= 0x7F) ++trail;
  out.push_back(static_cast<char>(kKeptLead + (byte >> 7)));
  out.push_back(static_cast<char>(trail));
}

// The byte the pair at s[i] keeps, or -1 when no kept pair starts there.
int KeptByte(std::string_view s, size_t i) {
  if (i + 1 >= s.size()) return -1;
  auto lead = static_cast<unsigned char>(s[i]), trail = static_cast<unsigned char>(s[i + 1]);
  if ((lead != kKeptLead && lead != kKeptLead + 1) || trail < 0x40 || trail > 0xC0 ||
      trail == 0x7F) {
    return -1;
  }
  int low = trail - 0x40 - (trail > 0x7F ? 1 : 0);
  return (lead - kKeptLead) << 7 | low;
}

// The bytes of the UTF-8 character at s (at most `left` of them): its lead
// byte and the continuation bytes that follow it; 1 for a stray byte.
size_t Utf8CharacterBytes(const char* s, size_t left) {
  auto c = static_cast<unsigned char>(s[0]);
  size_t n = c >= 0xF8 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  size_t i = 1;
  while (i < n && i < left && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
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

void TakeCharacterLocale() {
  std::setlocale(LC_CTYPE, "");
  if (!IsAsciiCodeset(nl_langinfo(CODESET))) return;
  for (const char* utf8 : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (std::setlocale(LC_CTYPE, utf8) != nullptr) return;
  }
}

std::string LocaleCodec::Convert(iconv_t cd, std::string_view in, Unconvertible mode,
                                 bool* clean, std::optional<size_t>* first_bad,
                                 bool whole_characters) const {
  // An invalid or incomplete sequence: one byte is stepped over, or a whole
  // character of a user's text, which becomes one '?', not one per byte.
  return IconvConvert(cd, in, [&](size_t at, std::string& out) -> size_t {
    if (clean != nullptr) *clean = false;
    if (first_bad != nullptr && !*first_bad) *first_bad = at;
    if (mode == Unconvertible::kQuestionMark) out.push_back('?');
    if (mode == Unconvertible::kKeep) AppendKept(out, static_cast<unsigned char>(in[at]));
    return whole_characters ? Utf8CharacterBytes(in.data() + at, in.size() - at) : 1;
  });
}

std::string LocaleCodec::ConvertToLocale(std::string_view sjis, Unconvertible mode) const {
  std::string out;
  size_t from = 0;  // start of the text not yet converted
  for (size_t i = 0; i < sjis.size();) {
    auto c = static_cast<unsigned char>(sjis[i]);
    int kept = IsLeadByte(c) ? KeptByte(sjis, i) : -1;
    if (kept < 0) {
      i += IsLeadByte(c) && i + 1 < sjis.size() ? 2 : 1;
      continue;
    }
    out += Convert(to_locale_, sjis.substr(from, i - from), Unconvertible::kQuestionMark);
    out.push_back(mode == Unconvertible::kKeep ? static_cast<char>(kept) : '?');
    i += 2;
    from = i;
  }
  if (from == 0) return Convert(to_locale_, sjis, Unconvertible::kQuestionMark);
  out += Convert(to_locale_, sjis.substr(from), Unconvertible::kQuestionMark);
  return out;
}

std::string LocaleCodec::ToLocale(std::string_view sjis) const {
  if (target_.empty() || IsAscii(sjis) || IsIdentity()) return std::string(sjis);
  // A long text (a search's output) to UTF-8 goes through the table of the
  // same converter's codes, which pays for its building past some tens of
  // KB; a text with a code that does not convert (a kept byte of a name
  // among them) is left to the converter, which writes '?' for it.
  if (sjis.size() >= kTableTextBytes && Upper(target_) == "UTF8") {
    Cp932ToUtf8 table;
    std::string out = table.Convert(sjis);
    if (table.available() && table.replaced() == 0) return out;
  }
  return ConvertToLocale(sjis, Unconvertible::kQuestionMark);
}

std::string LocaleCodec::FromLocale(std::string_view text) const {
  if (target_.empty() || IsAscii(text) || IsIdentity()) return std::string(text);
  return Convert(from_locale_, text, Unconvertible::kDrop);
}

ConvertedText LocaleCodec::TextFromLocale(std::string_view text) const {
  ConvertedText out;
  if (target_.empty() || IsAscii(text) || IsIdentity()) {
    out.sjis = std::string(text);
    return out;
  }
  out.sjis = Convert(from_locale_, text, Unconvertible::kQuestionMark, nullptr, &out.unconvertible,
                     Upper(target_) == "UTF8");
  return out;
}

std::string LocaleCodec::NameToLocale(std::string_view sjis) const {
  if (target_.empty() || IsAscii(sjis) || IsIdentity()) return std::string(sjis);
  return ConvertToLocale(sjis, Unconvertible::kKeep);
}

std::string LocaleCodec::NameFromLocale(std::string_view name) const {
  if (target_.empty() || IsAscii(name) || IsIdentity()) return std::string(name);
  std::string whole = Convert(from_locale_, name, Unconvertible::kKeep);
  if (NameToLocale(whole) == name) return whole;
  // Some characters share one Shift-JIS form ("〜" and "～", "¥" and "\"), so
  // the name would come back as another: take it character by character, and
  // keep the bytes of each character that would not come back as itself.
  std::string out;
  for (size_t i = 0; i < name.size();) {
    size_t taken = 0;
    // The shortest run of bytes that converts and comes back unchanged; no
    // character set in use has characters of more than six bytes.
    for (size_t n = 1; n <= 6 && i + n <= name.size() && taken == 0; ++n) {
      std::string_view bytes = name.substr(i, n);
      bool clean = true;
      std::string piece = Convert(from_locale_, bytes, Unconvertible::kDrop, &clean);
      if (clean && !piece.empty() && ConvertToLocale(piece, Unconvertible::kKeep) == bytes) {
        out += piece;
        taken = n;
      }
    }
    if (taken == 0) {
      AppendKept(out, static_cast<unsigned char>(name[i]));
      taken = 1;
    }
    i += taken;
  }
  return out;
}

}  // namespace tavi::platform
