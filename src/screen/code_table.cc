/*
 * Parses the hexadecimal text of a character-code file into the display-code tables. LoadCodeTable
 * finds a section header and hands the reader to that section's function, which pulls further
 * lines itself, so they all share one position in the file. The range and pair sections consume
 * the header that ends them, and their return values tell the loop what to do with it. Entries are
 * stored as they are read, over the values already in the tables.
 */
#include "screen/code_table.h"

#include <optional>
#include <string>

#include "base/exit_program.h"
#include "base/file_services.h"
#include "config/path_variables.h"
#include "sjis/sjis.h"

namespace tavi {

namespace {

constexpr std::string_view kAnkHeader = "#ANK CODE";
constexpr std::string_view kScopeHeader = "#KANJI SCOPE";
constexpr std::string_view kAgreeHeader = "#KANJI AGREE";
constexpr const char* kInvalid = "TDF ファイルが不正です";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Past the end this gives NUL, which is no blank, sign, digit or comma, so the parsers can look
// ahead without testing the length.
char At(std::string_view text, size_t i) { return i < text.size() ? text[i] : '\0'; }

// The file's lines with the comment cut off and the blanks trimmed.
class TdfReader {
 public:
  TdfReader(LineBuffer& buffer, File& file) : buffer_(buffer), file_(file) {}

  bool Next() {
    if (!ReadLine(file_, buffer_)) return false;
    std::string_view raw = buffer_.view();
    // The comment goes before the trim, so "#ANK CODE  ; x" becomes exactly "#ANK CODE", the form
    // the headers are compared in.
    size_t comment = sjis::FindChar(raw, ';');
    if (comment != sjis::npos) raw = raw.substr(0, comment);
    line_ = std::string(TrimBlanks(raw));
    return true;
  }
  const std::string& line() const { return line_; }
  bool IsHeaderLine() const { return !line_.empty() && line_[0] == '#'; }

 private:
  LineBuffer& buffer_;
  File& file_;
  std::string line_;
};

void ReadAnkSection(TdfReader& in, DisplayCodeTables& tables) {
  std::string line;
  size_t pos = 0;
  for (int i = 0; i < 256; ++i) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    while (pos >= line.size()) {
      if (!in.Next() || in.IsHeaderLine()) ExitProgram(kInvalid);
      line = in.line();
      pos = 0;
    }
    // A token that is not a number reads as 0 and stays where it is.
    tables.single[i] = ReadHexNumber(line, pos);
  }
}

// Reads the range section up to the line that ends it; true when that line
// is the "#KANJI AGREE" header.
bool ReadScopeSection(TdfReader& in, DisplayCodeTables& tables) {
  int i = 0;
  while (in.Next()) {
    const std::string& line = in.line();
    if (in.IsHeaderLine()) return line == kAgreeHeader;
    // With the list full, lines are still read so that the header ending the section is found.
    if (line.empty() || i == DisplayCodeTables::kRanges) continue;
    RangeEntry& entry = tables.ranges[i];
    size_t pos = 0;
    entry.low = ReadHexNumber(line, pos);
    // A line skipped here leaves i alone, so the next line is stored in the same slot.
    if (At(line, pos) != ',' || pos + 1 >= line.size()) continue;
    ++pos;
    entry.high = ReadHexNumber(line, pos);
    if (At(line, pos) != ',' || pos + 1 >= line.size()) continue;
    ++pos;
    while (IsBlank(At(line, pos))) ++pos;
    char sign = At(line, pos);
    // A sign or an empty field makes an offset: "-1" is stored as 0xFFFF, which steps back one
    // code in 16-bit addition, while a bare "2020" is the new code itself.
    entry.mode = sign == '+' || sign == '-' || sign == ',' ? kRangeRelative : kRangeAbsolute;
    entry.value = sign == ',' ? 0 : ReadHexNumber(line, pos);
    if (pos < line.size()) ++pos;
    // At the end of the line this reads 0 and stores 0xFF00, whose zero low byte makes
    // CellAttribute keep the current attribute.
    entry.attribute = static_cast<uint16_t>(ReadHexNumber(line, pos) | 0xFF00);
    ++i;
  }
  return false;
}

// Reads the pair section; returns the header line that ended it, if any.
std::optional<std::string> ReadAgreeSection(TdfReader& in, DisplayCodeTables& tables) {
  int i = 0;
  while (in.Next()) {
    const std::string& line = in.line();
    if (in.IsHeaderLine()) return line;
    if (line.empty() || i == DisplayCodeTables::kPairs) continue;
    PairEntry& entry = tables.pairs[i];
    size_t pos = 0;
    entry.code = ReadHexNumber(line, pos);
    if (At(line, pos) != ',') ExitProgram(kInvalid);
    ++pos;
    entry.replacement = ReadHexNumber(line, pos);
    if (pos >= line.size()) {
      entry.attribute = 0;
    } else {
      if (line[pos] != ',') ExitProgram(kInvalid);
      ++pos;
      if (pos < line.size()) entry.attribute = static_cast<uint16_t>(ReadHexNumber(line, pos) | 0xFF00);
    }
    ++i;
  }
  return std::nullopt;
}

}  // namespace

uint16_t ReadHexNumber(std::string_view text, size_t& pos) {
  size_t p = pos;
  while (IsBlank(At(text, p))) ++p;
  bool negative = false;
  if (At(text, p) == '+' || At(text, p) == '-') negative = text[p++] == '-';
  // The prefix is passed only with a digit behind it; "0xg" reads as the number 0 and stops at the
  // x.
  if (At(text, p) == '0' && (At(text, p + 1) == 'x' || At(text, p + 1) == 'X') &&
      HexDigit(At(text, p + 2)) >= 0) {
    p += 2;
  }
  if (HexDigit(At(text, p)) < 0) return 0;
  // Masking to 28 bits leaves room for the next shift by four; the return keeps the low 16, so
  // "12345" gives 0x2345.
  uint32_t value = 0;
  while (HexDigit(At(text, p)) >= 0) value = (value << 4 | HexDigit(text[p++])) & 0xFFFFFFF;
  pos = p;
  return static_cast<uint16_t>(negative ? 0u - value : value);
}

void LoadCodeTable(platform::Env& env, const Settings& settings, const ProgramPaths& paths,
                   LineBuffer& line, DisplayCodeTables& tables) {
  std::string name = settings.tdfname.empty() ? "(tavidir)tavi.tdf" : settings.tdfname;
  ExpandPathVariables(settings, paths, name);
  std::optional<File> file = File::TryOpen(env, name, "rt");
  if (!file) return;
  TdfReader in(line, *file);
  bool have_line = false;  // a header that ended a section is looked at again
  while (have_line || in.Next()) {
    have_line = false;
    std::string line = in.line();
    if (line == kAnkHeader) {
      ReadAnkSection(in, tables);
    } else if (line == kScopeHeader) {
      // The range section has already consumed the pair header, so its name is put back for the
      // test below.
      if (ReadScopeSection(in, tables)) line = std::string(kAgreeHeader);
    }
    if (line == kAgreeHeader) {
      // The pair section may come first: the header that ends it starts the
      // next section.
      if (ReadAgreeSection(in, tables)) have_line = true;
    }
  }
}

}  // namespace tavi
