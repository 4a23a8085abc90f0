// Finding what a user typed in Shift-JIS text, the one matching rule of every
// search: a match starts only at a character boundary (never at a trail
// byte); ASCII letters match regardless of case; full-width ASCII (Ａ-Ｚ,
// ａ-ｚ, ０-９, the full-width symbols and the full-width space) matches
// half-width ASCII; half-width katakana match their full-width forms, a
// voiced mark taken with the kana before it (ｶﾞ matches ガ, so a match can be
// longer or shorter in bytes than the pattern). A pattern is literal text;
// blanks (space, TAB, full-width space) separate its words.
#ifndef TAVI_SJIS_TEXT_SEARCH_H_
#define TAVI_SJIS_TEXT_SEARCH_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavi::sjis {

// One character (or a half-width kana with its voiced mark) as the search
// compares it: `key` is the folded code, `length` the bytes it takes.
struct FoldedChar {
  uint16_t key;
  uint8_t length;
};
// The folded character at position i (a character boundary) of `text`.
FoldedChar FoldAt(std::string_view text, size_t i);

// Byte offsets of a match in a line: [begin, end).
struct TextMatch {
  size_t begin;
  size_t end;
  bool operator==(const TextMatch&) const = default;
};

class SearchPattern {
 public:
  SearchPattern() = default;
  // `pattern` in Shift-JIS (the line editor's text, or a command line's
  // argument converted from the locale).
  explicit SearchPattern(std::string_view pattern);

  // No word at all: the pattern was empty or blank.
  bool empty() const { return words_.empty(); }
  size_t word_count() const { return words_.size(); }
  // The words as typed, for messages.
  const std::vector<std::string>& words() const { return typed_; }

  // The first match of word w in `text` beginning at or after `from` (a
  // character boundary); begin == npos when there is none.
  TextMatch FindWord(size_t w, std::string_view text, size_t from = 0) const;
  // Every match of any word in `line`, in order, none overlapping an earlier
  // one: what a screen highlights.
  std::vector<TextMatch> Matches(std::string_view line) const;
  // Whether any word occurs in `line`.
  bool LineMatches(std::string_view line) const;

  // Whether word w can occur in `bytes` at all: a fast test over a large
  // block of raw text (many lines), which may say yes where a line-by-line
  // search finds nothing (across a line end, inside a character of a line
  // that a reader cuts differently) but never says no where one finds it.
  bool MayOccur(size_t w, std::string_view bytes) const;
  // Chooses what the fast test looks for by how often each byte occurs in
  // `sample` (text like that to be searched), in place of a guess.
  void TuneTo(std::string_view sample);

 private:
  struct Word {
    std::vector<uint16_t> keys;
    // The key the fast test looks for, and the last bytes of every form of
    // it: any occurrence of the word has one of them at the anchor's end.
    size_t anchor = 0;
    std::vector<uint8_t> anchor_last_bytes;
    // The last bytes of each key's forms.
    std::vector<std::vector<uint8_t>> last_bytes;
    // The bytes the keys before the anchor take, at least and at most.
    size_t before_min = 0;
    size_t before_max = 0;
  };
  static Word Compile(std::string_view typed);
  // Takes key k as the anchor.
  static void Anchor(Word& word, size_t k);
  // Whether word w matches at i (a boundary); its end in `end`.
  bool MatchAt(const Word& word, std::string_view text, size_t i, size_t* end) const;

  std::vector<Word> words_;
  std::vector<std::string> typed_;
};

// Which words of a pattern a record holds, fed one line at a time: "does
// this record hold every word" without keeping the record.
class WordsFound {
 public:
  explicit WordsFound(const SearchPattern& pattern)
      : pattern_(pattern), found_(pattern.word_count(), false) {}
  // Looks for the words not found yet in `line`; true when the line holds
  // any word.
  bool Add(std::string_view line);
  bool All() const { return missing_ == 0 && !pattern_.empty(); }
  void Reset();

 private:
  const SearchPattern& pattern_;
  std::vector<bool> found_;
  size_t missing_ = found_.size();
};

}  // namespace tavi::sjis

#endif  // TAVI_SJIS_TEXT_SEARCH_H_
