#include "pager/decoder_copy.h"

#include <optional>

#include "sjis/sjis.h"

namespace tavi {
namespace {

// What scanf's " " and strtoul skip in the C locale; CR and LF never reach
// here, as they end lines.
bool IsSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; }
bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

size_t SkipSeparators(std::string_view text, size_t i) {
  while (i < text.size() && IsSeparator(text[i])) ++i;
  return i;
}

std::string WithoutControls(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (!IsControl(c)) kept += c;
  }
  return kept;
}

// The separators before a header, as blanks a decoder that allows them sees
// the same way; a decoder that wants the header at the start of the line
// still does not take it.
std::string Indent(std::string_view separators) {
  std::string out;
  for (char c : separators) out += c == '\t' ? '\t' : ' ';
  return out;
}

// The mode after `at`: separators, a sign and octal digits, as strtoul and
// scanf's "%o" read it; its end, or nothing when there are no digits.
std::optional<size_t> ModeEnd(std::string_view line, size_t at, std::string& mode) {
  size_t i = SkipSeparators(line, at);
  size_t start = i;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) ++i;
  size_t digits = i;
  while (i < line.size() && IsOctalDigit(line[i])) ++i;
  if (i == digits) return std::nullopt;
  mode = line.substr(start, i - start);
  return i;
}

// "begin", a suffix, a mode and a name. The suffix is "-base64" or, as a
// decoder could read it, any first part of the word after "begin" (none: a
// mode right after "begin", as scanf's "begin %o" takes it); the first that
// is followed by a mode is the one written.
std::optional<std::string> UuencodeHeader(std::string_view line) {
  size_t start = SkipSeparators(line, 0);
  if (!line.substr(start).starts_with("begin")) return std::nullopt;
  size_t after = start + 5;
  size_t word_end = after;
  while (word_end < line.size() && !IsSeparator(line[word_end])) ++word_end;
  std::string mode;
  size_t suffix_end = after + 7;
  std::optional<size_t> mode_end;
  if (line.substr(after).starts_with("-base64")) mode_end = ModeEnd(line, suffix_end, mode);
  if (!mode_end) {
    for (suffix_end = after; suffix_end <= word_end; ++suffix_end) {
      if ((mode_end = ModeEnd(line, suffix_end, mode))) break;
    }
  }
  if (!mode_end) return std::nullopt;
  std::string out = Indent(line.substr(0, start)) + "begin" +
                    WithoutControls(line.substr(after, suffix_end - after)) + " " + mode;
  size_t name = SkipSeparators(line, *mode_end);
  if (name < line.size()) out += " " + PlainDecodedName(line.substr(name));
  return out;
}

// "<<<", the name (the first word) and the rest of the header.
std::optional<std::string> IshHeader(std::string_view line) {
  size_t start = SkipSeparators(line, 0);
  if (!line.substr(start).starts_with("<<<")) return std::nullopt;
  size_t name = SkipSeparators(line, start + 3);
  size_t name_end = name;
  while (name_end < line.size() && !IsSeparator(line[name_end])) ++name_end;
  std::string out = Indent(line.substr(0, start)) + "<<<";
  if (name_end > name) out += " " + PlainDecodedName(line.substr(name, name_end - name));
  for (char c : line.substr(name_end)) {
    if (IsSeparator(c)) {
      out += ' ';
    } else if (!IsControl(c)) {
      out += c;
    }
  }
  return out;
}

std::string CopyPiece(std::string_view piece) {
  if (std::optional<std::string> header = UuencodeHeader(piece)) return *header;
  if (std::optional<std::string> header = IshHeader(piece)) return *header;
  return std::string(piece);
}

}  // namespace

std::string PlainDecodedName(std::string_view name) {
  std::string kept = WithoutControls(name);
  std::string_view plain = kept;
  // "/" is never a Shift-JIS trail byte; "\" can be one ("表" is 95h 5Ch).
  size_t slash = plain.rfind('/');
  if (slash != std::string_view::npos) plain.remove_prefix(slash + 1);
  size_t backslash = sjis::FindLastChar(plain, '\\');
  if (backslash != sjis::npos) plain.remove_prefix(backslash + 1);
  // Neither an option to the decoder nor a home directory, whatever blanks a
  // decoder skips before it; nor blanks a decoder could drop after it.
  while (!plain.empty() && (plain.front() == '-' || plain.front() == '~' || plain.front() == ' ')) {
    plain.remove_prefix(1);
  }
  while (!plain.empty() && plain.back() == ' ') plain.remove_suffix(1);
  if (plain.empty() || plain == "." || plain == "..") return "decoded.bin";
  return std::string(plain);
}

std::string DecoderCopyLine(std::string_view line) {
  std::string out;
  for (;;) {
    size_t cut = line.find_first_of(std::string_view("\r\0", 2));
    out += CopyPiece(line.substr(0, cut));
    if (cut == std::string_view::npos) return out;
    out += '\n';
    line.remove_prefix(cut + 1);
  }
}

}  // namespace tavi
