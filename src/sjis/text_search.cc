#include "sjis/text_search.h"

#include <array>
#include <cstring>

#include "sjis/sjis.h"

namespace tavi::sjis {
namespace {

// Full-width forms of the half-width bytes A1h-DFh, in their order.
constexpr char kFullKana[] =
    "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノ"
    "ハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
static_assert(sizeof kFullKana == 63 * 2 + 1);

constexpr uint8_t kVoicedMark = 0xDE;      // ﾞ
constexpr uint8_t kSemiVoicedMark = 0xDF;  // ﾟ
constexpr uint16_t kFullWidthVu = 0x8394;  // ヴ, ｳﾞ

// Full-width symbols of row 1 (lead byte 81h) and the ASCII they stand for.
struct SymbolForm {
  uint8_t trail;
  char ascii;
};
constexpr SymbolForm kFullWidthSymbols[] = {
    {0x40, ' '}, {0x43, ','}, {0x44, '.'}, {0x46, ':'}, {0x47, ';'}, {0x48, '?'},
    {0x49, '!'}, {0x4D, '`'}, {0x4F, '^'}, {0x51, '_'}, {0x5E, '/'}, {0x5F, '\\'},
    {0x60, '~'}, {0x62, '|'}, {0x69, '('}, {0x6A, ')'}, {0x6D, '['}, {0x6E, ']'},
    {0x6F, '{'}, {0x70, '}'}, {0x7B, '+'}, {0x7C, '-'}, {0x81, '='}, {0x83, '<'},
    {0x84, '>'}, {0x90, '$'}, {0x93, '%'}, {0x94, '#'}, {0x95, '&'}, {0x96, '*'},
    {0x97, '@'},
};
// The full-width apostrophe and quotation mark of the IBM rows.
constexpr uint16_t kFullWidthApostrophe = 0xFA56;
constexpr uint16_t kFullWidthQuote = 0xFA57;

constexpr uint16_t Lower(uint8_t b) { return b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b; }

uint16_t FullKana(uint8_t half) {
  size_t k = static_cast<size_t>(half - 0xA1) * 2;
  return static_cast<uint16_t>(static_cast<uint8_t>(kFullKana[k]) << 8 |
                               static_cast<uint8_t>(kFullKana[k + 1]));
}

// The ASCII each trail byte after 81h stands for, 0 for none.
struct SymbolTable {
  char ascii[256] = {};
};
constexpr SymbolTable MakeSymbolTable() {
  SymbolTable t;
  for (const SymbolForm& s : kFullWidthSymbols) t.ascii[s.trail] = s.ascii;
  return t;
}
constexpr SymbolTable kSymbolAscii = MakeSymbolTable();

uint16_t FoldDoubleByte(uint8_t lead, uint8_t trail) {
  uint16_t code = static_cast<uint16_t>(lead << 8 | trail);
  if (lead > 0x82 && lead != 0xFA) return code;
  if (lead == 0x82) {
    if (trail >= 0x4F && trail <= 0x58) return static_cast<uint16_t>('0' + trail - 0x4F);
    if (trail >= 0x60 && trail <= 0x79) return static_cast<uint16_t>('a' + trail - 0x60);
    if (trail >= 0x81 && trail <= 0x9A) return static_cast<uint16_t>('a' + trail - 0x81);
  } else if (lead == 0x81) {
    if (kSymbolAscii.ascii[trail] != 0) return static_cast<uint8_t>(kSymbolAscii.ascii[trail]);
  } else if (code == kFullWidthApostrophe) {
    return '\'';
  } else if (code == kFullWidthQuote) {
    return '"';
  }
  return code;
}

bool EndsLine(char b) { return b == '\n' || b == '\r' || b == '\0' || b == '\x1a'; }

bool IsBlank(FoldedChar c) { return c.key == ' ' || c.key == '\t'; }

// Whether position i of `text` starts a character. The bytes before it that
// can be lead bytes pair up from the last byte that cannot (which always
// ends a character): i is a boundary when there is an even number of them.
bool IsBoundary(std::string_view text, size_t i) {
  size_t k = i;
  while (k > 0 && IsLeadByte(text[k - 1])) --k;
  return (i - k) % 2 == 0;
}

// The last bytes of every form of `key`: one byte, two bytes, or a
// half-width kana with its mark.
std::vector<uint8_t> LastBytesOf(uint16_t key) {
  std::array<bool, 256> seen{};
  for (int b = 0; b < 256; ++b) {
    char one[2] = {static_cast<char>(b), 0};
    if (FoldAt(std::string_view(one, 1), 0).key == key) seen[static_cast<size_t>(b)] = true;
    if (b >= 0xA1 && b <= 0xDF) {
      for (uint8_t mark : {kVoicedMark, kSemiVoicedMark}) {
        char two[2] = {static_cast<char>(b), static_cast<char>(mark)};
        FoldedChar c = FoldAt(std::string_view(two, 2), 0);
        if (c.length == 2 && c.key == key) seen[mark] = true;
      }
    }
    if (!IsLeadByte(static_cast<unsigned char>(b))) continue;
    // FoldAt pairs a lead byte with any byte but a line end.
    for (int t = 0; t < 256; ++t) {
      if (EndsLine(static_cast<char>(t))) continue;
      if (FoldDoubleByte(static_cast<uint8_t>(b), static_cast<uint8_t>(t)) == key) {
        seen[static_cast<size_t>(t)] = true;
      }
    }
  }
  std::vector<uint8_t> bytes;
  for (size_t b = 0; b < 256; ++b) {
    if (seen[b]) bytes.push_back(static_cast<uint8_t>(b));
  }
  return bytes;
}

// How often a byte ends a character in a Japanese text, roughly: the fast
// test looks for the word's least common character.
int Commonness(uint8_t b) {
  if (b == ' ' || b == '\n' || b == '\r') return 16;
  if ((b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')) return 4;
  if (b >= 0x9F && b <= 0xF1) return 2;  // the trail bytes of hiragana
  return 1;
}

// The bytes of the smallest forms and of the largest one of `key`.
struct FormLengths {
  uint8_t shortest;
  uint8_t longest;
};
FormLengths LengthsOf(uint16_t key) {
  if (key >= 0x100) {
    // A full-width kana with a half-width form may be one byte; its voiced
    // forms are two either way.
    for (int b = 0xA1; b <= 0xDF; ++b) {
      if (FullKana(static_cast<uint8_t>(b)) == key) return {1, 2};
    }
    return {2, 2};
  }
  // An ASCII character (or a single byte) is one byte, and two when it has
  // a full-width form.
  for (int lead : {0x81, 0x82}) {
    for (int t = 0x40; t <= 0xFC; ++t) {
      if (FoldDoubleByte(static_cast<uint8_t>(lead), static_cast<uint8_t>(t)) == key) return {1, 2};
    }
  }
  if (key == '\'' || key == '"') return {1, 2};
  return {1, 1};
}

using Bytes16 = unsigned char __attribute__((vector_size(16)));

// Calls `at(p)` for each position p holding one of `bytes` (at most four),
// in order, until it returns true: one pass over the text, 16 bytes at a
// time. True when a call did.
template <typename At>
bool ForEachOfFourBytes(std::string_view text, const std::vector<uint8_t>& bytes, At at) {
  unsigned char b[4];
  for (size_t k = 0; k < 4; ++k) b[k] = bytes[k < bytes.size() ? k : 0];
  size_t i = 0;
  for (; i + 16 <= text.size(); i += 16) {
    Bytes16 chunk;
    std::memcpy(&chunk, text.data() + i, 16);
    auto hit = (chunk == b[0]) | (chunk == b[1]) | (chunk == b[2]) | (chunk == b[3]);
    uint64_t halves[2];
    std::memcpy(halves, &hit, 16);
    for (size_t h = 0; h < 2; ++h) {
      for (uint64_t m = halves[h]; m != 0; m &= m - 1) {
        // Each byte of a hit is FFh: take its lowest bit.
        m &= ~(uint64_t{0xFE} << (__builtin_ctzll(m) & ~7));
        if (at(i + h * 8 + static_cast<size_t>(__builtin_ctzll(m) / 8))) return true;
      }
    }
  }
  for (; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if ((c == b[0] || c == b[1] || c == b[2] || c == b[3]) && at(i)) return true;
  }
  return false;
}

// The first position at or after `from` holding one of `bytes`, or npos.
size_t FindAnyByte(std::string_view text, const std::vector<uint8_t>& bytes, size_t from) {
  if (bytes.empty() || from >= text.size()) return npos;
  if (bytes.size() == 1) {
    const void* p = std::memchr(text.data() + from, bytes[0], text.size() - from);
    return p == nullptr ? npos : static_cast<size_t>(static_cast<const char*>(p) - text.data());
  }
  size_t found = npos;
  if (bytes.size() <= 4) {
    ForEachOfFourBytes(text.substr(from), bytes, [&](size_t p) {
      found = from + p;
      return true;
    });
    return found;
  }
  std::array<bool, 256> wanted{};
  for (uint8_t c : bytes) wanted[c] = true;
  for (size_t i = from; i < text.size(); ++i) {
    if (wanted[static_cast<unsigned char>(text[i])]) return i;
  }
  return npos;
}

}  // namespace

FoldedChar FoldAt(std::string_view text, size_t i) {
  auto b = static_cast<uint8_t>(text[i]);
  if (b < 0x80) return {Lower(b), 1};
  if (b >= 0xA1 && b <= 0xDF) {
    uint16_t full = FullKana(b);
    if (i + 1 < text.size()) {
      auto mark = static_cast<uint8_t>(text[i + 1]);
      if (mark == kVoicedMark) {
        if (b == 0xB3) return {kFullWidthVu, 2};  // ｳ
        if ((b >= 0xB6 && b <= 0xC4) || (b >= 0xCA && b <= 0xCE)) {
          return {static_cast<uint16_t>(full + 1), 2};
        }
      } else if (mark == kSemiVoicedMark && b >= 0xCA && b <= 0xCE) {
        return {static_cast<uint16_t>(full + 2), 2};
      }
    }
    return {full, 1};
  }
  // A lead byte before a line end stands alone: a display line ends there,
  // and a raw block of many lines must read it as its lines do.
  if (IsLeadByte(b) && i + 1 < text.size() && !EndsLine(text[i + 1])) {
    return {FoldDoubleByte(b, static_cast<uint8_t>(text[i + 1])), 2};
  }
  return {b, 1};
}

SearchPattern::Word SearchPattern::Compile(std::string_view typed) {
  Word word;
  for (size_t i = 0; i < typed.size();) {
    FoldedChar c = FoldAt(typed, i);
    word.keys.push_back(c.key);
    i += c.length;
  }
  int best = 0;
  size_t anchor = 0;
  for (size_t k = 0; k < word.keys.size(); ++k) {
    word.last_bytes.push_back(LastBytesOf(word.keys[k]));
    int score = 0;
    for (uint8_t b : word.last_bytes.back()) score += Commonness(b);
    if (k == 0 || score < best) {
      best = score;
      anchor = k;
    }
  }
  Anchor(word, anchor);
  return word;
}

void SearchPattern::Anchor(Word& word, size_t k) {
  word.anchor = k;
  word.anchor_last_bytes = word.last_bytes[k];
  word.before_min = word.before_max = 0;
  for (size_t j = 0; j < k; ++j) {
    FormLengths n = LengthsOf(word.keys[j]);
    word.before_min += n.shortest;
    word.before_max += n.longest;
  }
}

void SearchPattern::TuneTo(std::string_view sample) {
  std::array<size_t, 256> count{};
  for (char c : sample) ++count[static_cast<unsigned char>(c)];
  for (Word& word : words_) {
    size_t best = SIZE_MAX, anchor = 0;
    for (size_t k = 0; k < word.keys.size(); ++k) {
      size_t score = 0;
      for (uint8_t b : word.last_bytes[k]) score += count[b];
      if (score < best) {
        best = score;
        anchor = k;
      }
    }
    Anchor(word, anchor);
  }
}

SearchPattern::SearchPattern(std::string_view pattern) {
  size_t i = 0;
  while (i < pattern.size()) {
    while (i < pattern.size() && IsBlank(FoldAt(pattern, i))) i += FoldAt(pattern, i).length;
    size_t start = i;
    while (i < pattern.size() && !IsBlank(FoldAt(pattern, i))) i += FoldAt(pattern, i).length;
    if (i == start) break;
    std::string_view typed = pattern.substr(start, i - start);
    Word word = Compile(typed);
    // A word typed twice need not be found twice.
    bool repeated = false;
    for (const Word& w : words_) repeated = repeated || w.keys == word.keys;
    if (repeated) continue;
    words_.push_back(std::move(word));
    typed_.emplace_back(typed);
  }
}

bool SearchPattern::MatchAt(const Word& word, std::string_view text, size_t i, size_t* end) const {
  for (uint16_t key : word.keys) {
    if (i >= text.size()) return false;
    FoldedChar c = FoldAt(text, i);
    if (c.key != key) return false;
    i += c.length;
  }
  *end = i;
  return true;
}

TextMatch SearchPattern::FindWord(size_t w, std::string_view text, size_t from) const {
  const Word& word = words_[w];
  // Most lines do not hold the anchor's last byte at all.
  if (FindAnyByte(text, word.anchor_last_bytes, from) == npos) return {npos, npos};
  const uint16_t first = word.keys.front();
  for (size_t i = from; i < text.size();) {
    FoldedChar c = FoldAt(text, i);
    size_t end;
    if (c.key == first && MatchAt(word, text, i, &end)) return {i, end};
    i += c.length;
  }
  return {npos, npos};
}

std::vector<TextMatch> SearchPattern::Matches(std::string_view line) const {
  std::vector<TextMatch> found;
  for (size_t i = 0; i < line.size();) {
    FoldedChar c = FoldAt(line, i);
    size_t best_end = 0;
    for (const Word& word : words_) {
      size_t end;
      if (c.key == word.keys.front() && MatchAt(word, line, i, &end) && end > best_end) {
        best_end = end;
      }
    }
    if (best_end != 0) {
      found.push_back({i, best_end});
      i = best_end;
    } else {
      i += c.length;
    }
  }
  return found;
}

bool SearchPattern::LineMatches(std::string_view line) const {
  for (size_t w = 0; w < words_.size(); ++w) {
    if (FindWord(w, line).begin != npos) return true;
  }
  return false;
}

bool SearchPattern::MayOccur(size_t w, std::string_view bytes) const {
  const Word& word = words_[w];
  const size_t before_min = word.before_min, before_max = word.before_max;
  auto matches_ending_at = [&](size_t p) {
    // The anchor's form ends at p: it starts at p or at p - 1, and the word
    // that many bytes before.
    for (size_t form = 1; form <= 2 && form <= p + 1; ++form) {
      size_t anchor_start = p + 1 - form;
      // The anchor and the keys after it first: most places fail there.
      FoldedChar anchor = FoldAt(bytes, anchor_start);
      if (anchor.key != word.keys[word.anchor] || anchor.length != form) continue;
      size_t i = anchor_start + form, k = word.anchor + 1;
      for (; k < word.keys.size() && i < bytes.size(); ++k) {
        FoldedChar c = FoldAt(bytes, i);
        if (c.key != word.keys[k]) break;
        i += c.length;
      }
      if (k < word.keys.size() || !IsBoundary(bytes, anchor_start)) continue;
      for (size_t before = before_min; before <= before_max && before <= anchor_start; ++before) {
        size_t start = anchor_start - before;
        size_t end;
        if (IsBoundary(bytes, start) && MatchAt(word, bytes, start, &end)) return true;
      }
    }
    return false;
  };
  if (word.anchor_last_bytes.size() <= 4) {
    return ForEachOfFourBytes(bytes, word.anchor_last_bytes, matches_ending_at);
  }
  for (size_t p = FindAnyByte(bytes, word.anchor_last_bytes, 0); p != npos;
       p = FindAnyByte(bytes, word.anchor_last_bytes, p + 1)) {
    if (matches_ending_at(p)) return true;
  }
  return false;
}

bool WordsFound::Add(std::string_view line) {
  bool any = false;
  for (size_t w = 0; w < found_.size(); ++w) {
    if (pattern_.FindWord(w, line).begin != npos) {
      any = true;
      if (!found_[w]) {
        found_[w] = true;
        --missing_;
      }
    }
  }
  return any;
}

void WordsFound::Reset() {
  found_.assign(found_.size(), false);
  missing_ = found_.size();
}

}  // namespace tavi::sjis
