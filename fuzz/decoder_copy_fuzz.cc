// The decoder's copy of an article: the input is a text as a log holds it,
// each line (cut at LF, a CR before it dropped, as the text-mode reader
// does) put through the copy a decoder reads.
//
// Besides crashes, a finding is:
// - a copied line holding a CR or a NUL (a decoder could start a line there);
// - a copied line a decoder could read as a uuencode or base64 header
//   ("begin", any first part of the word after it as the suffix, white space,
//   a mode, white space, the name) or as an ish header ("<<<" and the first
//   word) whose name holds "/", "\", a control byte, starts with "~", or is
//   "." or "..";
// - a copied line that the copy changes again;
// - a line with none of "begin", "<<<", CR and NUL that the copy changed.
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "pager/decoder_copy.h"
#include "sjis/sjis.h"

namespace tavi::fuzz {
namespace {

// Any byte isspace takes in the C locale.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

size_t SkipWhite(std::string_view text, size_t i) {
  while (i < text.size() && IsWhite(text[i])) ++i;
  return i;
}

// Whether a decoder creating `name` in its directory stays there.
void CheckName(std::string_view name, std::string_view line) {
  while (!name.empty() && IsWhite(name.back())) name.remove_suffix(1);
  std::string what;
  if (name.find('/') != std::string_view::npos) what = "a \"/\"";
  if (sjis::FindLastChar(name, '\\') != sjis::npos) what = "a \"\\\"";
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') what = "a control byte";
  }
  if (name.starts_with("~")) what = "a leading \"~\"";
  if (name == "." || name == "..") what = "\".\" or \"..\"";
  if (!what.empty()) Finding("a header in the decoder's copy names a file with " + what, line);
}

void CheckReadings(std::string_view line) {
  size_t start = SkipWhite(line, 0);
  std::string_view rest = line.substr(start);
  if (rest.starts_with("begin")) {
    size_t after = start + 5;
    size_t word_end = after;
    while (word_end < line.size() && !IsWhite(line[word_end])) ++word_end;
    for (size_t split = after; split <= word_end; ++split) {
      size_t i = SkipWhite(line, split);
      if (i < line.size() && (line[i] == '+' || line[i] == '-')) ++i;
      size_t digits = i;
      while (i < line.size() && line[i] >= '0' && line[i] <= '7') ++i;
      if (i == digits) continue;
      size_t name = SkipWhite(line, i);
      if (name < line.size()) CheckName(line.substr(name), line);
    }
  }
  if (rest.starts_with("<<<")) {
    size_t name = SkipWhite(line, start + 3);
    size_t end = name;
    while (end < line.size() && !IsWhite(line[end])) ++end;
    if (end > name) CheckName(line.substr(name, end - name), line);
  }
}

}  // namespace

void FuzzOne(std::string_view data) {
  while (!data.empty()) {
    size_t end = data.find('\n');
    std::string_view line = data.substr(0, end);
    data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    std::string copy = DecoderCopyLine(line);
    bool plain_line = line.find("begin") == std::string_view::npos &&
                      line.find("<<<") == std::string_view::npos &&
                      line.find_first_of(std::string_view("\r\0", 2)) == std::string_view::npos;
    if (plain_line && copy != line) Finding("the copy changed a line with no header in it", line);
    std::string_view copied = copy;
    while (true) {
      size_t cut = copied.find('\n');
      std::string_view piece = copied.substr(0, cut);
      if (piece.find_first_of(std::string_view("\r\0", 2)) != std::string_view::npos) {
        Finding("a line of the decoder's copy holds a CR or a NUL", piece);
      }
      CheckReadings(piece);
      if (DecoderCopyLine(piece) != piece) Finding("the copy changes a copied line again", piece);
      if (cut == std::string_view::npos) break;
      copied.remove_prefix(cut + 1);
    }
  }
}

}  // namespace tavi::fuzz
