/*
 * Scans source text once from left to right, copying as it goes, and re-encodes non-ASCII text
 * inside unprefixed literals. Comments are recognised first, so that quotes inside them open
 * nothing; a quote is then sorted by the token in front of it into digit separator, quoted or raw
 * literal. The handlers share one read position and one output buffer. The first failure stops the
 * scan, and the caller then gets the message with no text.
 */
#include "tools/literal_escaper.h"

#include <cstdint>
#include <cstdio>

namespace tavi::tools {
namespace {

bool IsIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// The cast matters where char is signed: there a byte such as 0xE8 is negative and would compare
// below 0x80.
bool IsHigh(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Always three digits, so that a digit after it never joins it.
std::string Octal(unsigned char b) {
  char text[8];
  std::snprintf(text, sizeof text, "\\%03o", b);
  return text;
}

// Example: 0x8868 takes the three-byte branch and gives E8 A1 A8.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

class Escaper {
 public:
  Escaper(std::string_view src, const ToCp932& convert) : src_(src), convert_(convert) {}

  EscapeResult Run() {
    while (i_ < src_.size() && error_.empty()) Step();
    if (!error_.empty()) return {"", error_};
    return {std::move(out_), ""};
  }

 private:
  void Step() {
    char c = src_[i_];
    if (c == '/' && Peek(1) == '/') {
      // The newline is left for the next Step to copy.
      CopyUntil("\n", false);
    } else if (c == '/' && Peek(1) == '*') {
      CopyUntil("*/", true);
    } else if (c == '"' || c == '\'') {
      Literal(c);
    } else {
      out_ += c;
      ++i_;
    }
  }

  char Peek(size_t ahead) const { return i_ + ahead < src_.size() ? src_[i_ + ahead] : '\0'; }

  // Copies from i_ up to `end` (included when `inclusive`) or the end.
  void CopyUntil(std::string_view end, bool inclusive) {
    size_t at = src_.find(end, i_ + 2);
    size_t stop = at == std::string_view::npos ? src_.size() : at + (inclusive ? end.size() : 0);
    out_.append(src_.substr(i_, stop - i_));
    i_ = stop;
  }

  // The line is counted from i_, so call this before moving i_ past the offending text.
  void Fail(std::string_view what) {
    size_t line = 1;
    for (size_t k = 0; k < i_ && k < src_.size(); ++k) line += src_[k] == '\n';
    error_ = "line " + std::to_string(line) + ": " + std::string(what);
  }

  // The identifier or number right in front of the quote at i_.
  std::string_view TokenBefore() const {
    size_t j = i_;
    while (j > 0 && IsIdentifierChar(src_[j - 1])) --j;
    return src_.substr(j, i_ - j);
  }

  // CP932 bytes of a run of UTF-8 text as octal escapes.
  bool AppendConverted(std::string& body, std::string_view utf8) {
    std::optional<std::string> bytes = convert_(utf8);
    if (!bytes) {
      Fail("text without a CP932 form: " + std::string(utf8));
      return false;
    }
    // Trail bytes in the ASCII range are escaped too: a bare 5Ch would be read as a backslash.
    for (char b : *bytes) body += Octal(static_cast<unsigned char>(b));
    return true;
  }

  void Literal(char quote) {
    std::string_view prefix = TokenBefore();
    if (quote == '\'' && !prefix.empty() && prefix[0] >= '0' && prefix[0] <= '9') {
      out_ += quote;  // a digit separator: 1'000
      ++i_;
      return;
    }
    // Only a whole-token match counts: in return"x" the token is no prefix, so the literal is
    // treated as narrow.
    bool known_prefix = prefix == "u8" || prefix == "u" || prefix == "U" || prefix == "L";
    bool raw = quote == '"' && !prefix.empty() && prefix.back() == 'R' &&
               (prefix == "R" || prefix == "u8R" || prefix == "uR" || prefix == "UR" || prefix == "LR");
    if (raw) {
      RawLiteral(prefix == "R");
    } else {
      QuotedLiteral(quote, !known_prefix);
    }
  }

  void QuotedLiteral(char quote, bool narrow) {
    size_t start = i_++;
    std::string body;
    bool changed = false;
    while (i_ < src_.size() && src_[i_] != quote) {
      char c = src_[i_];
      if (c == '\n') return Fail("literal not closed on its line");
      if (c == '\\') {
        char e = Peek(1);
        if (narrow && (e == 'u' || e == 'U')) {
          size_t digits = e == 'u' ? 4 : 8;
          uint32_t cp = 0;
          for (size_t k = 0; k < digits; ++k) {
            char h = Peek(2 + k);
            if (!IsHexDigit(h)) return Fail("a \\u escape needs its hexadecimal digits");
            // Setting bit 0x20 folds upper case to lower: 'F' becomes 'f', which gives 15.
            cp = cp << 4 | static_cast<uint32_t>(h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
          }
          std::string utf8;
          AppendUtf8(utf8, cp);
          if (!AppendConverted(body, utf8)) return;
          changed = true;
          i_ += 2 + digits;
          continue;
        }
        // Peek gives '\0' past the end. A literal continued by a backslash at the line's end is
        // refused here as well.
        if (e == '\0' || e == '\n') return Fail("literal not closed on its line");
        // Every other escape means the same bytes under either character set.
        body.append(src_.substr(i_, 2));
        // Taking both characters at once keeps an escaped quote from ending the loop.
        i_ += 2;
        continue;
      }
      if (narrow && IsHigh(c)) {
        // The run is converted whole because every byte of a multibyte UTF-8 character is high; a
        // cut could split a character.
        size_t j = i_;
        while (j < src_.size() && IsHigh(src_[j])) ++j;
        if (!AppendConverted(body, src_.substr(i_, j - i_))) return;
        changed = true;
        i_ = j;
        continue;
      }
      body += c;
      ++i_;
    }
    if (i_ >= src_.size()) return Fail("literal not closed");
    ++i_;
    if (!changed) {
      out_.append(src_.substr(start, i_ - start));
    } else {
      out_ += quote;
      out_ += body;
      out_ += quote;
    }
  }

  // R"delim(...)delim": kept as it is unless a narrow one holds non-ASCII
  // text, which then becomes a plain literal with escapes ("R" is dropped).
  void RawLiteral(bool narrow) {
    size_t open = src_.find('(', i_);
    // 17 is the opening quote plus the longest delimiter C++ allows, 16 characters.
    if (open == std::string_view::npos || open - i_ > 17) return Fail("raw literal without its (");
    std::string close = ")" + std::string(src_.substr(i_ + 1, open - i_ - 1)) + "\"";
    size_t end = src_.find(close, open + 1);
    if (end == std::string_view::npos) return Fail("raw literal not closed");
    std::string_view content = src_.substr(open + 1, end - open - 1);
    bool high = false;
    for (char c : content) high |= IsHigh(c);
    if (!narrow || !high) {
      out_.append(src_.substr(i_, end + close.size() - i_));
      i_ = end + close.size();
      return;
    }
    // Step had already copied it to the output before reaching the quote.
    out_.pop_back();  // the R
    std::string body;
    for (size_t k = 0; k < content.size();) {
      char c = content[k];
      if (IsHigh(c)) {
        size_t j = k;
        while (j < content.size() && IsHigh(content[j])) ++j;
        if (!AppendConverted(body, content.substr(k, j - k))) return;
        k = j;
        continue;
      }
      if (c == '\\' || c == '"' || c == '?') {
        body += '\\';
        body += c;
      } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
        // A newline becomes \012, as a quoted literal cannot span lines; the output may thus have
        // fewer lines than the source.
        body += Octal(static_cast<unsigned char>(c));
      } else {
        body += c;
      }
      ++k;
    }
    out_ += '"' + body + '"';
    i_ = end + close.size();
  }

  std::string_view src_;
  // Held by reference, like the viewed source: both must outlive the Escaper.
  const ToCp932& convert_;
  size_t i_ = 0;
  std::string out_;
  std::string error_;
};

}  // namespace

EscapeResult EscapeNarrowLiterals(std::string_view source, const ToCp932& convert) {
  return Escaper(source, convert).Run();
}

}  // namespace tavi::tools
