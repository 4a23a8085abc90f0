#include "export/mail_header.h"

#include <algorithm>
#include <cstdio>

namespace tavi {
namespace {

// An encoded word is "=?UTF-8?B?" (10), base64 and "?=" (2), at most 75 in
// all: 63 base64 characters, which carry 45 bytes (15 groups of 3).
constexpr size_t kWordBytes = 45;
constexpr std::string_view kBase64 =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool IsAtomChar(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$&'*+-/=?^_`{|}~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsPrintableAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

void AppendBase64(std::string& out, std::string_view bytes) {
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 2]);
    out.push_back(kBase64[group >> 18 & 63]);
    out.push_back(kBase64[group >> 12 & 63]);
    out.push_back(i + 1 < bytes.size() ? kBase64[group >> 6 & 63] : '=');
    out.push_back(i + 2 < bytes.size() ? kBase64[group & 63] : '=');
  }
}

// The length of the longest front of `utf8` of at most `limit` bytes that
// ends on a character boundary (a continuation byte is 10xxxxxx).
size_t WholeCharacters(std::string_view utf8, size_t limit) {
  if (utf8.size() <= limit) return utf8.size();
  size_t n = limit;
  while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
  return n == 0 ? limit : n;
}

// Encoded words separated by a fold (a line end and a space), which a
// reader of the field drops between two encoded words.
std::string EncodedWords(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    size_t n = WholeCharacters(utf8, kWordBytes);
    if (!out.empty()) out += "\n ";
    out += "=?UTF-8?B?";
    AppendBase64(out, utf8.substr(0, n));
    out += "?=";
    utf8.remove_prefix(n);
  }
  return out;
}

// A phrase of atoms separated by single spaces.
bool IsAtomPhrase(std::string_view text) {
  if (text.empty() || text.front() == ' ' || text.back() == ' ') return false;
  if (text.find("  ") != std::string_view::npos) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return c == ' ' || IsAtomChar(static_cast<unsigned char>(c));
  });
}

}  // namespace

std::string AtomText(std::string_view bytes) {
  if (bytes.empty()) return "%";
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    auto c = static_cast<unsigned char>(bytes[i]);
    bool dot_allowed = c == '.' && i > 0 && i + 1 < bytes.size() && out.back() != '.';
    if ((c != '%' && IsAtomChar(c)) || dot_allowed) {
      out.push_back(static_cast<char>(c));
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string TextField(std::string_view name, std::string_view utf8) {
  std::string field(name);
  field += ": ";
  if (IsPrintableAscii(utf8) && utf8.find("=?") == std::string_view::npos) {
    field += utf8;
  } else {
    field += EncodedWords(utf8);
  }
  field += "\n";
  return field;
}

std::string MailboxField(std::string_view name, std::string_view display_utf8,
                         std::string_view address) {
  std::string field(name);
  field += ": ";
  if (IsAtomPhrase(display_utf8)) {
    field += display_utf8;
  } else if (IsPrintableAscii(display_utf8) && display_utf8.find("=?") == std::string_view::npos) {
    field += '"';
    for (char c : display_utf8) {
      if (c == '"' || c == '\\') field += '\\';
      field += c;
    }
    field += '"';
  } else {
    field += EncodedWords(display_utf8);
  }
  field += " <";
  field += address;
  field += ">\n";
  return field;
}

}  // namespace tavi
