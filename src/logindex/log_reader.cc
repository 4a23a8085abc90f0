#include "logindex/log_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/line_buffer.h"
#include "sjis/sjis.h"

namespace tavi::logindex {
namespace {

// Most logs are read whole by one read. Kept below malloc's 128 KB mmap
// threshold: a 256 KB buffer measured twice the system time per scan.
constexpr size_t kBufferSize = 120 * 1024;
constexpr char kEndOfText = 0x1A;

#if defined(__x86_64__)
// Each helper of the wide skip carries its target too: it is inlined only
// into code built for the same instructions.
__attribute__((target("avx2,popcnt"), always_inline)) inline uint32_t WideFeeds(const char* at,
                                                                                __m256i lf) {
  __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, lf)));
}
__attribute__((target("avx2,popcnt"), always_inline)) inline uint32_t WideOpening(
    const char* at, __m256i a, __m256i b, __m256i c) {
  __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  __m256i hit = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, a), _mm256_cmpeq_epi8(v, b)),
                                _mm256_cmpeq_epi8(v, c));
  return static_cast<uint32_t>(_mm256_movemask_epi8(hit));
}

// The skip loop with 256-bit registers, 64 bytes at a time, for processors
// that have them (the baseline build cannot assume they do). Returns how many
// complete lines it passed and sets *next to the start of the line where it
// stopped: one that opens with a, b or c, or the first line it could not
// check wholly within [line, end).
__attribute__((target("avx2,popcnt"))) size_t SkipLinesWide(const char* line, const char* end,
                                                             char a, char b, char c,
                                                             const char** next) {
  const __m256i lf = _mm256_set1_epi8('\n'), va = _mm256_set1_epi8(a), vb = _mm256_set1_epi8(b),
                vc = _mm256_set1_epi8(c);
  size_t lines = 0;
  for (const char* p = line; end - p >= 65; p += 64) {
    uint64_t feeds = WideFeeds(p, lf) | static_cast<uint64_t>(WideFeeds(p + 32, lf)) << 32;
    if (feeds == 0) continue;
    uint64_t next_opens = WideOpening(p + 1, va, vb, vc) |
                          static_cast<uint64_t>(WideOpening(p + 33, va, vb, vc)) << 32;
    uint64_t stop = feeds & next_opens;
    if (stop != 0) {
      lines += static_cast<size_t>(__builtin_popcountll(feeds & (stop ^ (stop - 1))));
      *next = p + std::countr_zero(stop) + 1;
      return lines;
    }
    lines += static_cast<size_t>(__builtin_popcountll(feeds));
    line = p + (63 - std::countl_zero(feeds)) + 1;
  }
  *next = line;
  return lines;
}
#endif

}  // namespace

LogReader::LogReader() : window_(kBufferSize) {}

void LogReader::Open(std::unique_ptr<platform::RawFile> file, uint64_t start, uint64_t end) {
  file_ = std::move(file);
  // Where the log ends: its last byte is the one place an end mark counts.
  end_ = std::min(end, file_->Size());
  if (start != 0) file_->Seek(start);  // a file opens at offset 0
  window_.Restart(start);
  text_end_ = 0;
  eof_ = ended_ = false;
}

bool LogReader::Fill() {
  if (eof_ || ended_) return false;
  uint64_t next = window_.offset + window_.end;  // offset of the next byte to read
  if (next >= end_) {
    eof_ = true;
    return false;
  }
  uint64_t left = end_ - next;
  ReadWindow::Refilled got =
      window_.Refill(*file_, left < SIZE_MAX ? static_cast<size_t>(left) : SIZE_MAX);
  // A short read is the end of the file: no second read to be told so.
  if (got.at_end || got.read == left) eof_ = true;
  text_end_ = window_.end;
  // Only the log's last byte ends its text as an end mark; a 1Ah inside the
  // log is a byte like any other.
  if (eof_ && got.read > 0 && window_.data()[window_.end - 1] == kEndOfText) {
    text_end_ = window_.end - 1;
    ended_ = true;
  }
  return got.read > 0;
}

size_t LogReader::SkipLinesNotStartingWith(char a, char b, char c) {
  const char* base = window_.data();
  const char* end = base + text_end_;
  const char* line = base + window_.pos;  // a line start whose first byte is checked
  auto opens = [&](const char* p) { return *p == a || *p == b || *p == c; };
  if (line >= end || opens(line)) return 0;
  size_t lines = 0;
#if defined(__x86_64__)
  static const bool kWide = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
  if (kWide) {
    const char* next;
    lines = SkipLinesWide(line, end, a, b, c, &next);
    // Stopped before an opening line, or fewer than 65 bytes were left.
    line = next;
    if (line < end && opens(line)) {
      window_.pos = static_cast<size_t>(line - base);
      return lines;
    }
  }
#endif
#if defined(__SSE2__)
  // 32 bytes at a time: the LFs, and the LFs whose next byte opens a line
  // that must be read. Lines are short, so this beats a search per line.
  const __m128i lf = _mm_set1_epi8('\n'), va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b),
                vc = _mm_set1_epi8(c);
  auto load = [](const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
  auto mask = [](__m128i v) { return static_cast<uint32_t>(_mm_movemask_epi8(v)) & 0xFFFFu; };
  // A window holds one or two LFs: clearing them one by one is cheaper than
  // a popcount, which the baseline instruction set lacks.
  auto count = [](uint32_t bits) {
    size_t n = 0;
    for (; bits != 0; bits &= bits - 1) ++n;
    return n;
  };
  auto opening = [&](__m128i v) {
    return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)),
                        _mm_cmpeq_epi8(v, vc));
  };
  for (const char* p = line; end - p >= 33; p += 32) {
    uint32_t feeds = mask(_mm_cmpeq_epi8(load(p), lf)) | mask(_mm_cmpeq_epi8(load(p + 16), lf)) << 16;
    uint32_t next = mask(opening(load(p + 1))) | mask(opening(load(p + 17))) << 16;
    uint32_t stop = feeds & next;
    if (stop != 0) {
      // The lines up to the LF in front of the line that opens something.
      lines += count(feeds & (stop ^ (stop - 1)));
      window_.pos = static_cast<size_t>(p - base) + static_cast<size_t>(std::countr_zero(stop)) + 1;
      return lines;
    }
    if (feeds != 0) {
      lines += count(feeds);
      line = p + (31 - std::countl_zero(feeds)) + 1;
    }
  }
#endif
  // The rest, line by line.
  while (line < end && !opens(line)) {
    const void* feed = std::memchr(line, '\n', static_cast<size_t>(end - line));
    if (feed == nullptr) break;
    ++lines;
    line = static_cast<const char*>(feed) + 1;
  }
  window_.pos = static_cast<size_t>(line - base);
  return lines;
}

bool LogReader::NextSlow(std::string_view* line) {
  const char* lf;
  size_t scanned = 0;  // unread bytes known to hold no LF
  bool long_line = false;  // its first bytes are in long_line_, the rest is let go
  for (;;) {
    lf = nullptr;
    // Nothing to search before the first read, when there is no memory yet.
    if (size_t left = text_end_ - window_.pos - scanned; left > 0) {
      lf = static_cast<const char*>(std::memchr(window_.data() + window_.pos + scanned, '\n', left));
      if (lf != nullptr) break;
    }
    scanned = text_end_ - window_.pos;
    if (ended_) break;
    // More bytes than the cut looks at, and still no line end: the line's
    // head is kept aside and the bytes held let go, so that the buffer has
    // room for the next block without growing.
    if (scanned > kLineCapacity) {
      if (!long_line) std::memcpy(long_line_, window_.data() + window_.pos, sizeof long_line_);
      long_line = true;
      window_.pos = text_end_;
      scanned = 0;
    }
    if (!Fill()) break;
  }
  const char* start = window_.data() + window_.pos;
  size_t length;
  if (long_line) {
    window_.pos = lf != nullptr ? static_cast<size_t>(lf - window_.data()) + 1 : text_end_;
    // More than 255 bytes: cut below from the bytes kept.
    start = long_line_;
    length = sizeof long_line_;
  } else if (lf != nullptr) {
    length = static_cast<size_t>(lf - start);
    window_.pos += length + 1;
    if (length > 0 && start[length - 1] == '\r') --length;
  } else {
    // The last line of the text, without a line end.
    length = text_end_ - window_.pos;
    if (length == 0) return false;
    window_.pos = text_end_;
  }
  std::string_view text(start, length);
  constexpr size_t kCapacity = kLineCapacity;
  static_assert(kCapacity == LineBuffer::kCapacity);
  if (length > kCapacity || (length == kCapacity && lf != nullptr)) {
    size_t i = 0;
    while (i < length) {
      bool lead = sjis::IsLeadByte(text[i]);
      if (i >= (lead ? kCapacity - 1 : kCapacity)) break;
      i += lead ? 2 : 1;
    }
    text = text.substr(0, i < length ? i : length);
  }
  *line = text;
  return true;
}

}  // namespace tavi::logindex
