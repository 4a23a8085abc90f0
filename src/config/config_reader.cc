/*
 * Turns configuration lines into checked settings. ReadSection splits each line with SplitKeyValue
 * and hands pairs that have a key to DispatchKey, and the value parsers convert the text by type.
 * The ConfigReading passed along carries the line number, advanced before the dispatch, so that
 * ConfigError names the line at fault. A rejected value ends the program, so callers of the
 * parsers need no failure path.
 */
#include "config/config_reader.h"

#include <bitset>
#include <cerrno>
#include <cstdlib>

#include "base/exit_program.h"
#include "config/key_table.h"
#include "platform/environment.h"
#include "sjis/sjis.h"

namespace tavi {

// The returned views point into the bytes of the line, which the caller must keep alive while
// using them.
KeyValue SplitKeyValue(std::string_view line) {
  // An empty value (a "menu" line without one) may have no data at all,
  // which the byte search must not be handed.
  if (line.empty()) return {};
  size_t comment = sjis::FindChar(line, ';');
  if (comment != sjis::npos) line = line.substr(0, comment);
  // No Shift-JIS second byte is a space or tab, so a byte search suffices. A line opening with a
  // blank gets an empty key, which is why ReadSection skips indented lines.
  size_t blank = line.find_first_of(" \t");
  if (blank == std::string_view::npos) return {TrimBlanks(line), {}};
  return {line.substr(0, blank), TrimBlanks(line.substr(blank + 1))};
}

// The netid line is consumed, so the next call on the same file starts just after it; the line
// number runs on and is not reset here.
void ReadSection(ConfigReading& reading, File& file) {
  while (ReadLine(file, reading.line)) {
    ++reading.line_number;
    // The line buffer is the next read's target: dispatch from a copy.
    std::string line(reading.line.view());
    KeyValue kv = SplitKeyValue(line);
    if (kv.key == "netid") return;
    if (!kv.key.empty()) DispatchKey(reading, kv.key, kv.value);
  }
}

void ConfigError(const ConfigReading& reading, std::string_view message) {
  ConfigErrorOnLine(reading.env, reading.paths.config_file, reading.line_number, message);
}

void ConfigErrorOnLine(platform::Env& env, std::string_view path, uint32_t line_number,
                       std::string_view message) {
  ExitProgram(PathForUser(env, path) + " 行 " + std::to_string(line_number) + ": " +
              std::string(message));
}

std::string PathForUser(platform::Env& env, std::string_view path) {
  std::string home = platform::FindEnvironmentValue(env.Environment(), "HOME").value_or("");
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  // With HOME "/home/u/", trimmed to "/home/u", the path "/home/u/a.cfg" becomes "~/a.cfg". The
  // slash test keeps "/home/u2/a.cfg" whole, and an empty, relative or "/" HOME changes nothing.
  if (home.size() > 1 && home[0] == '/' && path.size() > home.size() &&
      path.compare(0, home.size(), home) == 0 && path[home.size()] == '/') {
    return "~" + std::string(path.substr(home.size()));
  }
  return std::string(path);
}

// Each entry works on the text its predecessors left, so a %B% brought in by the value of A is
// expanded only if B comes later in the environment.
void ExpandEnvironment(const ConfigReading& reading, std::string& text) {
  for (const std::string& entry : reading.env.Environment()) {
    size_t eq = sjis::FindChar(entry, '=');
    if (eq == sjis::npos) ExitProgram("環境変数が破壊されています");
    std::string_view name(entry.data(), eq);
    std::string_view value = std::string_view(entry).substr(eq + 1);
    size_t at = sjis::Find(text, name);
    if (at == sjis::npos || at == 0 || text[at - 1] != '%' || at + name.size() >= text.size() ||
        text[at + name.size()] != '%') {
      continue;
    }
    // Name and both percent signs go, the value comes: "x%LONG%" with a 75-byte value would give 7
    // - 4 - 2 + 75 = 76 bytes, over the limit of 72.
    if (text.size() - name.size() - 2 + value.size() > kSettingLimit) {
      ConfigError(reading, "参照している環境変数が長すぎます");
    }
    text.replace(at - 1, name.size() + 2, value);
  }
}

void SubstituteNames(std::string& text, std::span<const NameReplacement> table) {
  // Most positions begin no name: their first bytes rule them out at once.
  std::bitset<256> first_bytes;
  for (const NameReplacement& entry : table) {
    // An empty name would match everywhere without moving i forward, so the loop would never end;
    // both loops skip it.
    if (!entry.name.empty()) first_bytes.set(static_cast<unsigned char>(entry.name[0]));
  }
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    bool replaced = false;
    if (first_bytes.test(static_cast<unsigned char>(text[i]))) {
      for (const NameReplacement& entry : table) {
        if (!entry.name.empty() && text.compare(i, entry.name.size(), entry.name) == 0) {
          out.append(entry.replacement);
          i += entry.name.size();
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) {
      // Copying a whole character keeps its second byte from being taken for the start of a name.
      size_t len = sjis::CharLength(text, i);
      out.append(text, i, len);
      i += len;
    }
  }
  text = std::move(out);
}

void ReplaceAll(std::string& text, std::string_view name, std::string_view replacement) {
  if (name.empty()) return;
  size_t from = 0;
  for (;;) {
    size_t at = sjis::FindFrom(text, name, from);
    if (at == sjis::npos) return;
    text.replace(at, name.size(), replacement);
    // Resuming behind the inserted text lets the loop end even when the replacement contains the
    // name.
    from = at + replacement.size();
    if (from >= text.size()) return;
  }
}

int16_t ParseNumber(const ConfigReading& reading, std::string_view key, std::string_view value) {
  size_t i = 0;
  while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == '-' || value[i] == '+')) negative = value[i++] == '-';
  // Only the value modulo 65536 is kept, so the digits are accumulated that way.
  uint32_t v = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    // 70000 comes out as 4464. Reading stops at the first non-digit, so "12abc" gives 12 and an
    // empty value 0.
    v = (v * 10 + static_cast<uint32_t>(value[i] - '0')) & 0xFFFF;
  }
  if (negative) v = (0x10000 - v) & 0xFFFF;
  auto result = static_cast<int16_t>(static_cast<uint16_t>(v));
  // The sign is that of the 16-bit result: 40000 becomes -25536 and is refused just as -5 is.
  if (result < 0) ConfigError(reading, std::string(key) + " は負の数を指定できません");
  return result;
}

uint16_t ParseWord(const ConfigReading& reading, std::string_view key, std::string_view value) {
  std::string text(value);
  // strtoll sets errno on overflow but does not clear it on success.
  errno = 0;
  char* end = nullptr;
  // Base 0 takes the base from the prefix: "0x777" is hexadecimal, "010" is octal 8.
  long long v = std::strtoll(text.c_str(), &end, 0);
  if (errno == ERANGE || v < 0 || v > 0xFFFF) ConfigError(reading, std::string(key) + " が不正です");
  return static_cast<uint16_t>(v);
}

bool ParseSwitch(const ConfigReading& reading, std::string_view value) {
  if (value == "on") return true;
  if (value == "off") return false;
  ConfigError(reading, "環境ファイルに不正な記述があります");
}

std::string ParseString(const ConfigReading& reading, std::string_view value) {
  static constexpr NameReplacement kLiteralEscapes[] = {
      {"(space)", " "}, {"(tab)", "\t"}, {"(sc)", ";"}};
  std::string text(value);
  // Variables go first, so an escape such as "(sc)" inside a variable's value is replaced too. The
  // length is tested after both steps, when "(space)" counts as one byte.
  ExpandEnvironment(reading, text);
  SubstituteNames(text, kLiteralEscapes);
  if (text.size() > kSettingLimit) ConfigError(reading, "設定文字列が長すぎます");
  return text;
}

std::string ParseDirectory(const ConfigReading& reading, std::string_view value) {
  // The directory keeps its case: Linux names are case-sensitive.
  std::string dir = ParseString(reading, value);
  if (dir.empty() || dir.back() != '/') {
    if (dir.size() > kSettingLimit) ConfigError(reading, "設定文字列が長すぎます");
    dir.push_back('/');
  }
  if (!reading.env.IsDirectory(dir)) ConfigError(reading, dir + " がみつかりません");
  return dir;
}

namespace {

uint16_t Effects(std::string_view value) {
  uint16_t bits = 0;
  if (sjis::Find(value, "反転") != sjis::npos) bits |= attr::kReverse;
  if (sjis::Find(value, "点滅") != sjis::npos) bits |= attr::kBlink;
  if (sjis::Find(value, "下線") != sjis::npos) bits |= attr::kUnderline;
  return bits;
}

}  // namespace

// The order of the table decides, not that of the value: with both "赤" and "黄" present, yellow
// wins. Without a colour word the result is white; the effects are added in either case.
uint16_t ParseColour(std::string_view value) {
  static constexpr struct {
    std::string_view word;
    uint16_t colour;
  } kColours[] = {{"白", attr::kWhite},   {"黄", attr::kYellow}, {"水", attr::kCyan},
                  {"緑", attr::kGreen},   {"紫", attr::kMagenta}, {"赤", attr::kRed},
                  {"青", attr::kBlue},    {"黒", attr::kBlack}};
  uint16_t colour = attr::kWhite;
  for (const auto& c : kColours) {
    if (sjis::Find(value, c.word) != sjis::npos) {
      colour = c.colour;
      break;
    }
  }
  return colour | Effects(value);
}

// Colour words have no influence here: "緑反転" yields the reverse bit alone.
uint16_t ParseCursor(std::string_view value) { return Effects(value); }

}  // namespace tavi
