/*
 * Loads a configuration file whole and returns it as a file in memory. Bytes recognised as UTF-8
 * are converted to Shift-JIS line by line on the way; others pass through as they are.
 */
#include "config/config_file.h"

#include <cstdio>
#include <string>

#include "config/config_reader.h"
#include "platform/utf8_text.h"

namespace tavi {
namespace {

bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The part of a UTF-8 line that the reader looks at: none for an indented
// line, else everything before the comment (";" is never a byte inside a
// UTF-8 character).
std::string_view ReadPart(std::string_view line) {
  if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) return {};
  return line.substr(0, line.find(';'));
}

std::string Converted(platform::Env& env, std::string_view path, std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  uint32_t number = 0;
  for (size_t start = 0; start < utf8.size();) {
    size_t end = utf8.find('\n', start);
    // The LF stays with its line, so the output keeps its line ends; a last line without one runs
    // to the end of the text.
    end = end == std::string_view::npos ? utf8.size() : end + 1;
    std::string_view line = utf8.substr(start, end - start);
    ++number;
    platform::Utf8Conversion converted = platform::Utf8ToShiftJis(line);
    // Only a character in the part the reader looks at is an error. In "a=1 ;" that part is 4
    // bytes, so one in the comment, at 5 or later, is let through.
    if (converted.unconvertible_at && *converted.unconvertible_at < ReadPart(line).size()) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(converted.unconvertible));
      ConfigErrorOnLine(env, path, number,
                        "Shift-JIS にない文字 " + std::string(code) +
                            " があります (UTF-8 の設定ファイルとして読んでいます)");
    }
    out += converted.sjis;
    start = end;
  }
  return out;
}

}  // namespace

File OpenConfigFile(platform::Env& env, std::string_view path) {
  File file = OpenFile(env, path, "rb");
  std::string bytes;
  char buffer[8192];
  for (size_t n; (n = file.Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  bool marked = bytes.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0;
  // Plain ASCII without a mark needs no conversion, and bytes that are not valid UTF-8 stay
  // untouched even behind a mark.
  if ((marked || !IsAscii(bytes)) && platform::IsUtf8(bytes)) {
    if (marked) bytes.erase(0, kByteOrderMark.size());
    bytes = Converted(env, path, bytes);
  }
  return File::OverBytes(std::move(bytes), true);
}

}  // namespace tavi
