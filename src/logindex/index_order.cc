#include "logindex/index_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace tavi::logindex {
namespace {

// Little-endian loads of whole words: one instruction where the host is
// little-endian, byte by byte elsewhere.
template <typename U>
U LoadLe(const uint8_t* p) {
  U v;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&v, p, sizeof v);
  } else {
    v = 0;
    for (size_t i = 0; i < sizeof v; ++i) v |= static_cast<U>(p[i]) << (8 * i);
  }
  return v;
}

using Stamps = std::array<uint32_t, 256>;

// Each order gives a record's primary key as one integer (comparing the keys
// compares the records up to a tie), the tie rule, and a packer that squeezes
// the keys of a range into as few bits as they need, for the radix sort.
struct ArticleOrder {
  // board in bits 32-39, note in 16-31, response in 0-15.
  static uint64_t Primary(const Record& r) {
    uint64_t v = LoadLe<uint64_t>(r.bytes());
    return (v & 0xFF) << 32 | ((v >> 16) & 0xFFFF) << 16 | ((v >> 32) & 0xFFFF);
  }
  // The later log first, then the copy further into it.
  bool TieLess(const ArticleRecord& a, const ArticleRecord& b) const {
    uint32_t sa = stamp[a.log_file()], sb = stamp[b.log_file()];
    if (sa != sb) return sa > sb;
    return static_cast<int32_t>(a.offset()) > static_cast<int32_t>(b.offset());
  }

  // Drops the bits that no record of the range uses above each field:
  // the fields of all records or-ed together show the widths.
  class Packer {
   public:
    void Add(const Record& r) { used_ |= LoadLe<uint64_t>(r.bytes()); }
    // After the last Add: the width of the packed keys.
    int Finish() {
      response_bits_ = static_cast<int>(std::bit_width((used_ >> 32) & 0xFFFF));
      note_bits_ = static_cast<int>(std::bit_width((used_ >> 16) & 0xFFFF));
      return static_cast<int>(std::bit_width(used_ & 0xFF)) + note_bits_ + response_bits_;
    }
    uint64_t Pack(const Record& r) const {
      uint64_t v = LoadLe<uint64_t>(r.bytes());
      return (v & 0xFF) << (note_bits_ + response_bits_) | ((v >> 16) & 0xFFFF) << response_bits_ |
             ((v >> 32) & 0xFFFF);
    }

   private:
    uint64_t used_ = 0;
    int note_bits_ = 0, response_bits_ = 0;
  };

  const Stamps& stamp;
};

struct DatedOrder {
  static uint64_t Primary(const Record& r) { return LoadLe<uint32_t>(r.bytes() + 4); }
  // The earlier log first, then the copy nearer its start.
  bool TieLess(const MailRecord& a, const MailRecord& b) const {
    uint32_t sa = stamp[a.log_file()], sb = stamp[b.log_file()];
    if (sa != sb) return sa < sb;
    return static_cast<int32_t>(a.offset()) < static_cast<int32_t>(b.offset());
  }

  // Dates counted from the earliest of the range.
  class Packer {
   public:
    void Add(const Record& r) {
      uint64_t date = Primary(r);
      low_ = std::min(low_, date);
      high_ = std::max(high_, date);
    }
    int Finish() const { return static_cast<int>(std::bit_width(high_ - low_)); }
    uint64_t Pack(const Record& r) const { return Primary(r) - low_; }

   private:
    uint64_t low_ = UINT64_MAX, high_ = 0;
  };

  const Stamps& stamp;
};

// The full comparison: primary keys, and on a tie a progress mark and the
// tie rule.
template <typename Order, typename T>
bool Less(const Order& order, const T& a, const T& b, ProgressMarks& progress) {
  uint64_t ka = Order::Primary(a), kb = Order::Primary(b);
  if (ka != kb) return ka < kb;
  progress.Draw();
  return order.TieLess(a, b);
}

// The length of the part in front that is already in order.
template <typename Order, typename T>
size_t SortedFront(const Order& order, const T* r, size_t n, ProgressMarks& progress) {
  uint64_t last = Order::Primary(r[0]);
  for (size_t i = 1; i < n; ++i) {
    uint64_t key = Order::Primary(r[i]);
    if (key < last) return i;
    if (key == last) {
      progress.Draw();
      if (order.TieLess(r[i], r[i - 1])) return i;
    }
    last = key;
  }
  return n;
}

// Fills keys[i] with make(i) and sorts the n keys on bits [low, low +
// passes * width), least significant digit first, using spare as the second
// buffer: each pass is stable, so keys equal on those bits keep their order.
// Returns the buffer holding the result.
template <int kPasses, typename Make>
uint64_t* RadixSort(uint64_t* keys, uint64_t* spare, size_t n, int low, int width, Make make) {
  const size_t buckets = size_t{1} << width;
  const uint64_t mask = buckets - 1;
  std::vector<uint32_t> counts(kPasses * buckets);
  for (size_t i = 0; i < n; ++i) {
    uint64_t k = make(i);
    keys[i] = k;
    for (int p = 0; p < kPasses; ++p) ++counts[p * buckets + ((k >> (low + p * width)) & mask)];
  }
  for (int p = 0; p < kPasses; ++p) {
    const int shift = low + p * width;
    uint32_t* count = &counts[p * buckets];
    if (count[(keys[0] >> shift) & mask] == n) continue;  // one digit for all
    uint32_t at = 0;
    for (size_t b = 0; b < buckets; ++b) at += std::exchange(count[b], at);
    for (size_t i = 0; i < n; ++i) {
      uint64_t k = keys[i];
      spare[count[(k >> shift) & mask]++] = k;
    }
    std::swap(keys, spare);
  }
  return keys;
}

// The order of n records: for each, a key with the packed primary key above
// the record's position, the keys sorted, and then every run of equal
// primary keys put in order by the tie rule. keys[i] & position_mask is the
// position of the record that goes to slot i.
struct SortedKeys {
  std::unique_ptr<uint64_t[]> buffer;
  uint64_t* keys = nullptr;
  uint64_t position_mask = 0;
};

template <typename Order, typename T>
SortedKeys SortKeys(const Order& order, const T* r, size_t n, ProgressMarks& progress) {
  SortedKeys out;
  out.buffer = std::make_unique_for_overwrite<uint64_t[]>(2 * n);
  uint64_t* keys = out.buffer.get();
  typename Order::Packer packer;
  for (size_t i = 0; i < n; ++i) packer.Add(r[i]);
  const int bits = packer.Finish();
  // Positions stay below 2^24 (the capacities are far smaller), so a key
  // of at most 40 bits fits above them.
  const int low = std::max(static_cast<int>(std::bit_width(n - 1)), 1);
  auto make = [&](size_t i) { return packer.Pack(r[i]) << low | i; };

  // Digits of up to 12 bits, fewer for a short table, so that the counts
  // stay small beside the keys; a plain sort of the (unique) keys where
  // the passes would be many or the table is short.
  const int widest = std::clamp(static_cast<int>(std::bit_width(n)) - 2, 4, 12);
  const int passes = (bits + widest - 1) / widest;
  const int width = passes == 0 ? 0 : (bits + passes - 1) / passes;
  uint64_t* spare = keys + n;
  if (n < 64 || passes == 0 || passes > 4) {
    for (size_t i = 0; i < n; ++i) keys[i] = make(i);
    if (passes != 0) std::sort(keys, keys + n);
  } else if (passes == 1) {
    keys = RadixSort<1>(keys, spare, n, low, width, make);
  } else if (passes == 2) {
    keys = RadixSort<2>(keys, spare, n, low, width, make);
  } else if (passes == 3) {
    keys = RadixSort<3>(keys, spare, n, low, width, make);
  } else {
    keys = RadixSort<4>(keys, spare, n, low, width, make);
  }
  out.keys = keys;
  out.position_mask = (uint64_t{1} << low) - 1;

  auto tie_less = [&](uint64_t a, uint64_t b) {
    progress.Draw();
    return order.TieLess(r[a & out.position_mask], r[b & out.position_mask]);
  };
  uint64_t last = keys[0] >> low;
  for (size_t i = 1; i < n; ++i) {
    uint64_t primary = keys[i] >> low;
    if (primary != last) {
      last = primary;
      continue;
    }
    const size_t first = i - 1;
    size_t end = i + 1;
    while (end < n && keys[end] >> low == primary) ++end;
    if (end - first > 16) {
      std::stable_sort(keys + first, keys + end, tie_less);
    } else {
      for (size_t m = first + 1; m < end; ++m) {
        uint64_t moving = keys[m];
        size_t j = m;
        for (; j > first && tie_less(moving, keys[j - 1]); --j) keys[j] = keys[j - 1];
        keys[j] = moving;
      }
    }
    if (end == n) break;
    i = end;
    last = keys[end] >> low;
  }
  return out;
}

// Puts the n records in the sorted order in place, one cycle of the
// permutation at a time; a finished slot is marked by its own position.
template <typename T>
void Permute(T* r, size_t n, SortedKeys& sorted) {
  uint64_t* keys = sorted.keys;
  const uint64_t mask = sorted.position_mask;
  for (size_t i = 0; i < n; ++i) {
    size_t from = keys[i] & mask;
    if (from == i) continue;
    T moving = r[i];
    size_t j = i;
    do {
      keys[j] = j;
      r[j] = r[from];
      j = from;
      from = keys[j] & mask;
    } while (from != i);
    keys[j] = j;
    r[j] = moving;
  }
}

template <typename Order, typename T>
void SortRecords(const Order& order, T* r, size_t n, ProgressMarks& progress) {
  if (n < 2) return;
  size_t sorted = SortedFront(order, r, n, progress);
  if (sorted == n) return;

  if (sorted * 4 < n) {
    // Mostly out of order (a first scan): the whole table at once.
    SortedKeys keys = SortKeys(order, r, n, progress);
    Permute(r, n, keys);
    return;
  }
  // A sorted table with records appended: the tail is sorted aside and
  // merged in from the back, moving only the records that must make room.
  T* tail = r + sorted;
  const size_t count = n - sorted;
  SortedKeys keys = SortKeys(order, tail, count, progress);
  std::unique_ptr<T[]> aside = std::make_unique_for_overwrite<T[]>(count);
  for (size_t i = 0; i < count; ++i) aside[i] = tail[keys.keys[i] & keys.position_mask];
  size_t front = sorted, back = count, to = n;
  while (back > 0) {
    // Of two equal records the one from the front stays first.
    if (front > 0 && Less(order, aside[back - 1], r[front - 1], progress)) {
      r[--to] = r[--front];
    } else {
      r[--to] = aside[--back];
    }
  }
}

}  // namespace

void SortIndex(LogIndex& index, ProgressMarks& progress) {
  Stamps stamp{};
  for (size_t k = 0; k < index.log_files().size(); ++k) stamp[k] = index.log_files()[k].stamp;
  SortRecords(ArticleOrder{stamp}, index.articles(), index.article_count(), progress);
  SortRecords(DatedOrder{stamp}, index.mails(), index.mail_count(), progress);
  SortRecords(DatedOrder{stamp}, index.topics(), index.topic_count(), progress);
}

void RemoveDuplicateArticles(LogIndex& index) {
  size_t count = index.article_count();
  if (count < 2) return;
  ArticleRecord* r = index.articles();
  // Board, note and response: bytes 0 and 2 to 5.
  auto key = [&](size_t i) { return LoadLe<uint64_t>(r[i].bytes()) & 0xFFFFFFFF00FF; };
  size_t kept = 1;
  while (kept < count && key(kept) != key(kept - 1)) ++kept;
  uint64_t last = key(kept - 1);
  for (size_t i = kept; i < count; ++i) {
    uint64_t k = key(i);
    if (k == last) continue;
    last = k;
    r[kept++] = r[i];
  }
  index.SetCounts(kept, index.mail_count(), index.topic_count());
}

}  // namespace tavi::logindex
