// The pager's display-line reader: the input is one option byte and a log
// text as the readers load it from an article's offset, in binary mode. It is
// read to its end twice, with presscode off and on, the end of the article
// found by the scanner's tests as the readers find it. Bit 2 of the option
// byte reads it as the readers read a log (a 1Ah is text but as its last
// byte, where the reading ends), else as the pager reads any other file.
//
// Besides crashes, a finding is:
// - a display line wider than 80 columns, holding a line end (CR, LF, NUL,
//   1Ah but in a log), or ending in a lead byte whose trail byte the file
//   holds right after it (a character cut in two);
// - a read that leaves the file where it was or before, or past its end, or
//   a reading that ends short of the end of the file;
// - with presscode off, a line that is not the bytes at its place in the file;
// - with presscode on, a read that stops where no read with it off stops, or
//   a line that is none of: a block's notice, the line read with presscode
//   off from the same place, or (a block the file ends in) the last line of
//   the file.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/file_services.h"
#include "base/line_buffer.h"
#include "config/settings.h"
#include "fuzz/fuzz_support.h"
#include "pager/display_line_reader.h"
#include "pager/encoded_block.h"
#include "record/end_of_article.h"
#include "sjis/sjis.h"

namespace tavi::fuzz {
namespace {

constexpr std::string_view kPath = "/article";
constexpr UpSystem kDialects[] = {UpSystem::KTXmmm, UpSystem::KTXasc, UpSystem::KTXzmm};

// What one reading gave: each display line with the file positions before
// and after its read.
struct Reading {
  struct Line {
    std::string text;
    uint64_t start, end;
  };
  std::vector<Line> lines;
};

std::string Where(const Reading::Line& line) {
  return "at " + std::to_string(line.start) + ": \"" + line.text + "\"";
}

// The columns the line takes on the screen: a TAB to the next multiple of 8,
// a lead byte with a byte after it two, a lone one as much (the cut keeps
// room for its trail), any other byte one.
int Columns(std::string_view line) {
  int column = 0;
  for (size_t i = 0; i < line.size();) {
    if (line[i] == '\t') {
      column = (column / 8 + 1) * 8;
      ++i;
    } else if (sjis::IsLeadByte(line[i])) {
      column += 2;
      i += 2;
    } else {
      column += 1;
      ++i;
    }
  }
  return column;
}

// In a log a 1Ah is text (the reading ends before the one at its end).
bool IsLineEnd(char b, bool as_log) {
  return b == '\0' || (b == '\x1a' && !as_log) || b == '\n' || b == '\r';
}

// Whether the line's last byte is a lead byte without its trail.
bool EndsInLoneLeadByte(std::string_view line) {
  size_t i = 0;
  while (i + 1 < line.size()) i += sjis::IsLeadByte(line[i]) ? 2 : 1;
  return i + 1 == line.size() && sjis::IsLeadByte(line[i]);
}

Reading ReadAll(platform::MemoryEnv& env, uint64_t size, bool presscode,
                const EndsArticleTest& ends_article, bool as_log) {
  File file = OpenFile(env, kPath, "rb");
  if (as_log) file.ReadAsLog();
  LineBuffer line;
  EncodedBlock block;
  const DisplayLineOptions options{presscode, {}, ends_article};
  Reading reading;
  uint64_t at = 0;
  while (ReadDisplayLine(file, line, block, options)) {
    Reading::Line read{std::string(line.view()), at, file.Tell()};
    if (read.end <= at) Finding("a read left the file where it was or before", Where(read));
    if (read.end > size) Finding("a read left the file past its end", Where(read));
    if (Columns(read.text) > kDisplayColumns) Finding("a display line is wider than 80 columns", Where(read));
    if (std::any_of(read.text.begin(), read.text.end(), [as_log](char b) { return IsLineEnd(b, as_log); })) {
      Finding("a display line holds a line end", Where(read));
    }
    at = read.end;
    reading.lines.push_back(std::move(read));
  }
  if (at != size) {
    Finding("the reading ended short of the end of the file",
            std::to_string(at) + " of " + std::to_string(size));
  }
  return reading;
}

void CheckPlainReading(const Reading& reading, std::string_view text, bool as_log) {
  for (const Reading::Line& line : reading.lines) {
    if (text.substr(line.start, line.text.size()) != line.text) {
      Finding("a display line is not the bytes at its place", Where(line));
    }
    // A lead byte the file ends with, or one before a line end, has no trail.
    size_t after = line.start + line.text.size();
    if (EndsInLoneLeadByte(line.text) && after < text.size() && !IsLineEnd(text[after], as_log)) {
      Finding("a display line ends in a lead byte whose trail byte follows it", Where(line));
    }
  }
}

bool IsNotice(std::string_view line) {
  for (EncodedBlockKind kind : {EncodedBlockKind::kUuencode, EncodedBlockKind::kIsh}) {
    if (line == CompleteBlockNotice(kind) || line == IncompleteBlockNotice(kind)) return true;
  }
  return false;
}

// Every read starts a display line where the reading with presscode off
// does (a block is read on line by line, and a block cut off by the end of
// the article is left at the start of the line that ended it), so the
// folded reading is the plain one with blocks replaced by their notices.
void CheckFoldedReading(const Reading& folded, const Reading& plain, uint64_t size) {
  std::map<uint64_t, const std::string*> plain_at;
  for (const Reading::Line& line : plain.lines) plain_at[line.start] = &line.text;
  for (const Reading::Line& line : folded.lines) {
    if (line.end != size && plain_at.count(line.end) == 0) {
      Finding("with presscode on a read stops inside a display line", Where(line));
    }
    if (IsNotice(line.text)) continue;
    if (plain_at.count(line.start) != 0 && *plain_at[line.start] == line.text) continue;
    if (line.end == size && !plain.lines.empty() && plain.lines.back().text == line.text) continue;
    Finding("with presscode on a line is neither a notice nor the line read at its place",
            Where(line));
  }
}

}  // namespace

void FuzzOne(std::string_view data) {
  if (data.empty()) return;
  Settings settings;
  settings.dialect = &DialectOf(kDialects[(static_cast<uint8_t>(data[0]) & 3) % 3]);
  const bool as_log = (static_cast<uint8_t>(data[0]) & 4) != 0;
  const std::string_view text = data.substr(1);
  // Where the reading ends: a log's text ends before its end mark.
  const uint64_t end = as_log && !text.empty() && text.back() == '\x1a' ? text.size() - 1 : text.size();
  platform::MemoryEnv env;
  env.AddFile(kPath, text);
  const CaptureLineTests tests = ScannerLineTests(settings);
  const EndsArticleTest ends_article = [&tests](std::string_view earlier, std::string_view later) {
    return EndsArticle(earlier, later, tests);
  };
  Reading plain = ReadAll(env, end, false, ends_article, as_log);
  CheckPlainReading(plain, text, as_log);
  Reading folded = ReadAll(env, end, true, ends_article, as_log);
  CheckFoldedReading(folded, plain, end);
}

}  // namespace tavi::fuzz
