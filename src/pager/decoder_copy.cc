#include "pager/decoder_copy.h"

#include "sjis/sjis.h"

namespace tavi {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; }

size_t SkipBlanks(std::string_view text, size_t i) {
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i;
}

}  // namespace

std::string PlainDecodedName(std::string_view name) {
  std::string kept;
  for (char c : name) {
    if (!IsControl(c)) kept += c;
  }
  std::string_view plain = kept;
  // "/" is never a Shift-JIS trail byte; "\" can be one ("表" is 95h 5Ch).
  size_t slash = plain.rfind('/');
  if (slash != std::string_view::npos) plain.remove_prefix(slash + 1);
  size_t backslash = sjis::FindLastChar(plain, '\\');
  if (backslash != sjis::npos) plain.remove_prefix(backslash + 1);
  // Neither an option to the decoder nor a home directory.
  while (!plain.empty() && (plain.front() == '-' || plain.front() == '~')) plain.remove_prefix(1);
  if (plain.empty() || plain == "." || plain == "..") return "decoded.bin";
  return std::string(plain);
}

std::string DecoderCopyLine(std::string_view line) {
  // Blanks before "begin" and the name written right after the mode are
  // taken too: what matters is what any decoder might read as a name.
  size_t i = SkipBlanks(line, 0);
  if (!line.substr(i).starts_with("begin")) return std::string(line);
  i += 5;
  while (i < line.size() && !IsBlank(line[i])) ++i;  // "-base64" and the like
  if (i == line.size()) return std::string(line);
  i = SkipBlanks(line, i);
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) ++i;
  size_t digits = i;
  while (i < line.size() && line[i] >= '0' && line[i] <= '7') ++i;
  if (i == digits) return std::string(line);
  size_t mode_end = i;
  std::string_view name = line.substr(SkipBlanks(line, i));
  if (name.empty()) return std::string(line);
  std::string plain = PlainDecodedName(name);
  if (plain == name) return std::string(line);
  std::string out(line.substr(0, mode_end));
  out += ' ';
  out += plain;
  return out;
}

}  // namespace tavi
