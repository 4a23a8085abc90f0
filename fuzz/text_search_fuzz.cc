// The search's matching: the input is a pattern and a text, cut at the part
// separator (fuzz_support.h). Besides crashes, a finding is:
// - a match that starts inside a character, ends past the line, overlaps the
//   match before it, or whose folded characters are not a word's;
// - a word the line search finds at a boundary that a direct comparison of
//   folded characters does not find first, or the other way round;
// - the fast test over the whole text saying no where a line holds a word.
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "sjis/sjis.h"
#include "sjis/text_search.h"

namespace tavi::fuzz {
namespace {

std::vector<uint16_t> Keys(std::string_view text, size_t begin, size_t end) {
  std::vector<uint16_t> keys;
  for (size_t i = begin; i < end;) {
    sjis::FoldedChar c = sjis::FoldAt(text, i);
    keys.push_back(c.key);
    i += c.length;
  }
  return keys;
}

std::vector<size_t> Boundaries(std::string_view line) {
  std::vector<size_t> at;
  for (size_t i = 0; i < line.size(); i += sjis::CharLength(line, i)) at.push_back(i);
  return at;
}

// The first boundary at which the folded characters of the line begin with
// `keys`: the search's meaning, without its shortcuts.
size_t DirectFind(std::string_view line, const std::vector<uint16_t>& keys) {
  for (size_t start : Boundaries(line)) {
    size_t i = start, k = 0;
    while (k < keys.size() && i < line.size()) {
      sjis::FoldedChar c = sjis::FoldAt(line, i);
      if (c.key != keys[k]) break;
      i += c.length;
      ++k;
    }
    if (k == keys.size()) return start;
  }
  return sjis::npos;
}

void CheckLine(const sjis::SearchPattern& pattern, const std::vector<std::vector<uint16_t>>& words,
               std::string_view line, std::string_view text) {
  std::vector<size_t> boundaries = Boundaries(line);
  size_t previous_end = 0;
  for (const sjis::TextMatch& m : pattern.Matches(line)) {
    bool at_boundary = false;
    for (size_t b : boundaries) at_boundary = at_boundary || b == m.begin;
    if (!at_boundary) Finding("a match starts inside a character", std::string(line));
    if (m.end > line.size() || m.begin < previous_end || m.end <= m.begin) {
      Finding("a match is out of its place", std::string(line));
    }
    std::vector<uint16_t> keys = Keys(line, m.begin, m.end);
    bool is_word = false;
    for (const auto& w : words) is_word = is_word || w == keys;
    if (!is_word) Finding("a match is no word of the pattern", std::string(line));
    previous_end = m.end;
  }
  for (size_t w = 0; w < pattern.word_count(); ++w) {
    size_t found = pattern.FindWord(w, line).begin;
    if (found != DirectFind(line, words[w])) {
      Finding("the line search and the direct comparison disagree", std::string(line));
    }
    if (found != sjis::npos && !pattern.MayOccur(w, text)) {
      Finding("the fast test misses a word a line holds", std::string(line));
    }
  }
}

}  // namespace

void FuzzOne(std::string_view data) {
  std::vector<std::string_view> parts = SplitParts(data, 2);
  const sjis::SearchPattern pattern(parts[0]);
  std::vector<std::vector<uint16_t>> words;
  for (const std::string& typed : pattern.words()) words.push_back(Keys(typed, 0, typed.size()));
  std::string_view text = parts[1];
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    CheckLine(pattern, words, text.substr(start, end - start), text);
    start = end + 1;
  }
}

}  // namespace tavi::fuzz
