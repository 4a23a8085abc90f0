/*
 * Converts CP932 text to UTF-8 through one iconv converter kept for the life of the object. A
 * leading ASCII run is copied directly and the rest goes through iconv in pieces. Each sequence
 * that fails becomes U+FFFD and is counted in replaced_, and conversion goes on after it.
 */
#include "platform/cp932_to_utf8.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace tavi::platform {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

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

}  // namespace

Cp932ToUtf8::Cp932ToUtf8() : converter_(iconv_open("UTF-8", "CP932")) {}

Cp932ToUtf8::~Cp932ToUtf8() {
  if (static_cast<iconv_t>(converter_) != kNoConverter) iconv_close(static_cast<iconv_t>(converter_));
}

bool Cp932ToUtf8::available() const { return static_cast<iconv_t>(converter_) != kNoConverter; }

std::string Cp932ToUtf8::Convert(std::string_view sjis) {
  std::string out;
  AppendConverted(out, sjis);
  return out;
}

void Cp932ToUtf8::AppendConverted(std::string& out, std::string_view sjis) {
  // Most lines of a capture are ASCII, which is UTF-8 as it stands.
  size_t ascii = static_cast<size_t>(
      std::find_if(sjis.begin(), sjis.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) -
      sjis.begin());
  out.append(sjis.substr(0, ascii));
  if (ascii == sjis.size()) return;
  auto cd = static_cast<iconv_t>(converter_);
  // The converter is shared between calls, so it goes back to its initial state before each text.
  if (cd != kNoConverter) iconv(cd, nullptr, nullptr, nullptr, nullptr);
  size_t at = ascii;
  char buffer[1024];
  while (at < sjis.size()) {
    // Without a converter ASCII still passes, and 82 A0 becomes a single replacement.
    if (cd == kNoConverter) {
      auto c = static_cast<unsigned char>(sjis[at]);
      if (c < 0x80) {
        out.push_back(static_cast<char>(c));
        ++at;
      } else {
        out += kReplacement;
        ++replaced_;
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
    // iconv leaves src at the sequence that failed, after the output already appended. On E2BIG
    // the loop simply goes on from here with an empty buffer.
    at = sjis.size() - src_left;
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      // EILSEQ, or EINVAL for a lead byte at the end of the text.
      out += kReplacement;
      ++replaced_;
      at += FailedLength(sjis, at);
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
}

}  // namespace tavi::platform
