#include "platform/cp932_to_utf8.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

namespace tavi::platform {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
// The lead bytes numbered from 0: 81h-9Fh, then E0h-FCh.
size_t LeadIndex(unsigned char c) { return c <= 0x9F ? c - 0x81u : c - 0xE0u + 31u; }
constexpr size_t kLeadBytes = 31 + 29;

// How many bytes the sequence at `at` that failed to convert stands for.
size_t FailedLength(std::string_view in, size_t at) {
  auto lead = static_cast<unsigned char>(in[at]);
  // A second byte below 0x80 is not swallowed: after a stray lead byte, a newline is still
  // converted on its own.
  if (IsLeadByte(lead) && at + 1 < in.size() && static_cast<unsigned char>(in[at + 1]) >= 0x80) {
    return 2;
  }
  return 1;
}

// What one code gives in UTF-8 (CP932 has nothing beyond the BMP: three
// bytes at the most); length 0 for a code that is no character.
struct Code {
  uint8_t length = 0;
  char bytes[4] = {};
};

}  // namespace

// Every code of CP932 as the system's converter gives it, asked once per
// code: the single bytes that lead nothing, and every pair of a lead byte and
// a byte that may trail it (40h-FCh; a pair with any other second byte is no
// character).
struct Cp932Table {
  bool available = false;
  bool ascii_as_is = true;  // every byte below 80h is itself in UTF-8
  std::array<Code, 256> single{};
  std::vector<Code> pairs = std::vector<Code>(kLeadBytes * 256);

  const Code& Pair(unsigned char lead, unsigned char trail) const {
    return pairs[LeadIndex(lead) * 256 + trail];
  }

  static Code Ask(iconv_t cd, const char* in, size_t n) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char buffer[8];
    char* src = const_cast<char*>(in);
    size_t src_left = n;
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    Code code;
    if (iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<size_t>(-1) || src_left != 0) return code;
    size_t length = static_cast<size_t>(dst - buffer);
    if (length == 0 || length > sizeof code.bytes) return code;
    code.length = static_cast<uint8_t>(length);
    std::copy(buffer, dst, code.bytes);
    return code;
  }

  Cp932Table() {
    for (unsigned c = 0; c < 0x80; ++c) {
      single[c].length = 1;
      single[c].bytes[0] = static_cast<char>(c);
    }
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == kNoConverter) return;
    available = true;
    for (unsigned c = 0; c < 256; ++c) {
      if (IsLeadByte(static_cast<unsigned char>(c))) continue;
      char byte = static_cast<char>(c);
      single[c] = Ask(cd, &byte, 1);
    }
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
      for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        pairs[LeadIndex(static_cast<unsigned char>(lead)) * 256 + trail] = Ask(cd, pair, 2);
      }
    }
    iconv_close(cd);
    for (unsigned c = 0; c < 0x80; ++c) {
      ascii_as_is = ascii_as_is && single[c].length == 1 && single[c].bytes[0] == static_cast<char>(c);
    }
  }
};

namespace {

// Built at the first use and never changed after.
const Cp932Table& Table() {
  static const Cp932Table table;
  return table;
}

size_t AsciiPrefix(std::string_view sjis) {
  return static_cast<size_t>(
      std::find_if(sjis.begin(), sjis.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) -
      sjis.begin());
}

}  // namespace

Cp932ToUtf8::Cp932ToUtf8() : table_(&Table()) {}

bool Cp932ToUtf8::available() const { return table_->available; }

std::string Cp932ToUtf8::Convert(std::string_view sjis) {
  std::string out;
  AppendConverted(out, sjis);
  return out;
}

void Cp932ToUtf8::AppendConverted(std::string& out, std::string_view sjis) {
  // Most lines of a capture are ASCII, which is UTF-8 as it stands.
  size_t at = AsciiPrefix(sjis);
  out.append(sjis.substr(0, at));
  if (at == sjis.size()) return;
  const Cp932Table& table = *table_;
  // Written in place: no byte gives more than three (a half-width kana, a
  // replacement), and a code's four bytes are copied whole, so one more is
  // spare at the end.
  const size_t base = out.size();
  out.resize(base + (sjis.size() - at) * 3 + 1);
  char* w = out.data() + base;
  auto put = [&w](const Code& code) {
    std::memcpy(w, code.bytes, sizeof code.bytes);
    w += code.length;
  };
  while (at < sjis.size()) {
    auto c = static_cast<unsigned char>(sjis[at]);
    if (c < 0x80) {
      // A run of ASCII at once.
      size_t run = at + 1;
      while (run < sjis.size() && static_cast<unsigned char>(sjis[run]) < 0x80) ++run;
      if (table.ascii_as_is) {
        std::memcpy(w, sjis.data() + at, run - at);
        w += run - at;
      } else {
        for (size_t i = at; i < run; ++i) put(table.single[static_cast<unsigned char>(sjis[i])]);
      }
      at = run;
      continue;
    }
    const Code* code = &table.single[c];
    size_t taken = 1;
    if (IsLeadByte(c)) {
      code = at + 1 < sjis.size() ? &table.Pair(c, static_cast<unsigned char>(sjis[at + 1])) : nullptr;
      taken = 2;
    }
    if (code != nullptr && code->length != 0) {
      put(*code);
      at += taken;
      continue;
    }
    std::memcpy(w, kReplacement.data(), kReplacement.size());
    w += kReplacement.size();
    ++replaced_;
    at += FailedLength(sjis, at);
  }
  out.resize(static_cast<size_t>(w - out.data()));
}

std::string Cp932ToUtf8::ConvertByIconv(std::string_view sjis, size_t* replaced) {
  std::string out;
  size_t at = AsciiPrefix(sjis);
  out.append(sjis.substr(0, at));
  if (at == sjis.size()) return out;
  iconv_t cd = iconv_open("UTF-8", "CP932");
  char buffer[1024];
  while (at < sjis.size()) {
    if (cd == kNoConverter) {
      auto c = static_cast<unsigned char>(sjis[at]);
      if (c < 0x80) {
        out.push_back(static_cast<char>(c));
        ++at;
      } else {
        out += kReplacement;
        ++*replaced;
        at += FailedLength(sjis, at);
      }
      continue;
    }
    char* src = const_cast<char*>(sjis.data() + at);
    size_t src_left = sjis.size() - at;
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    at = sjis.size() - src_left;
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      // EILSEQ, or EINVAL for a lead byte at the end of the text.
      out += kReplacement;
      ++*replaced;
      at += FailedLength(sjis, at);
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  if (cd != kNoConverter) iconv_close(cd);
  return out;
}

}  // namespace tavi::platform
