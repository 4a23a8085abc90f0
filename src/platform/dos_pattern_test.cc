#include "platform/dos_pattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace tavi::platform {
namespace {

TEST(DosPatternTest, PartsWildcardsAndCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.*", "pc0612.log", true},     {"*.*", "noextension", true},
      {"pc*.*", "PC0612.LOG", true},   {"pc*.*", "xpc.log", false},
      {"PC*.LOG", "pc1.log", true},    {"pc*.log", "pc1.lo", false},
      {"tavi.?dx", "tavi.idx", true},  {"tavi.?dx", "tavi.dx", false},
      {"pc?.log", "pc.log", true},     {"p?.log", "pc1.log", false},
      {"pc.lo?", "pc.lo", true},
      {"pc", "pc", true},              {"pc", "pc.log", false},
      {"pc.log", "pc", false},         {"a.b.c", "A.B.C", true},
      {"*", "a.b", false},             {"*.b", "x.y.b", true},
      // Double-byte characters: "?" takes one whole, a trail byte is never
      // lower-cased (0x41 is "A" as a byte of its own).
      {"?.txt", "\x82\xa0.txt", true}, {"\x82\x41.txt", "\x82\x61.txt", false},
      {"\x82\x41.txt", "\x82\x41.TXT", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesDosPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
  }
}

// The first definition: both sides lower-cased as whole strings first, then
// split and matched part by part.
bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
size_t Length(std::string_view s, size_t i) {
  return IsLead(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}
std::string Lowered(std::string_view s) {
  std::string out(s);
  for (size_t i = 0; i < out.size(); i += Length(out, i)) {
    if (out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] - 'A' + 'a');
  }
  return out;
}
bool PartByDefinition(std::string_view pattern, std::string_view name) {
  size_t n = 0;
  for (size_t p = 0; p < pattern.size();) {
    if (pattern[p] == '*') return true;
    if (pattern[p] == '?') {
      if (n < name.size()) n += Length(name, n);
      ++p;
      continue;
    }
    size_t len = Length(pattern, p);
    if (n + len > name.size() || pattern.substr(p, len) != name.substr(n, len)) return false;
    p += len;
    n += len;
  }
  return n == name.size();
}
// At the last dot that begins a character.
std::pair<std::string_view, std::string_view> Split(std::string_view s) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < s.size(); i += Length(s, i)) starts.push_back(i);
  auto dot = std::find_if(starts.rbegin(), starts.rend(), [&](size_t i) { return s[i] == '.'; });
  if (dot == starts.rend()) return {s, {}};
  return {s.substr(0, *dot), s.substr(*dot + 1)};
}
bool MatchesByDefinition(std::string_view pattern, std::string_view name) {
  std::string p = Lowered(pattern), n = Lowered(name);
  auto [pb, pe] = Split(p);
  auto [nb, ne] = Split(n);
  return PartByDefinition(pb, nb) && PartByDefinition(pe, ne);
}

TEST(DosPatternTest, RandomNamesMatchAsByTheDefinition) {
  // Letters of both cases, the wildcards, the dot, lead bytes and trail
  // bytes that are letters.
  const char alphabet[] = {'a', 'A', 'b', 'B', '.', '*', '?', '\x82', '\xe0', '\x41', '\x61'};
  std::mt19937 random(9);
  auto text = [&] {
    std::string s(random() % 7, ' ');
    for (char& c : s) c = alphabet[random() % sizeof alphabet];
    return s;
  };
  int matched = 0;
  for (int i = 0; i < 50000; ++i) {
    std::string pattern = text(), name = text();
    bool expected = MatchesByDefinition(pattern, name);
    ASSERT_EQ(MatchesDosPattern(pattern, name), expected) << pattern << " " << name;
    matched += expected ? 1 : 0;
  }
  EXPECT_GT(matched, 300);  // the random cases do reach the matching paths
}

}  // namespace
}  // namespace tavi::platform
