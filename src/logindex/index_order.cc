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
// compares the records up to a tie), the key bytes as a word that is equal
// exactly when the primary keys are, the tie rule, and a packer that
// squeezes the keys of a range into as few bits as they need, for the radix
// sort.
struct ArticleOrder {
  // board in bits 32-39, note in 16-31, response in 0-15.
  static uint64_t Primary(const Record& r) {
    uint64_t v = LoadLe<uint64_t>(r.bytes());
    return (v & 0xFF) << 32 | (v & 0xFFFF0000) | ((v >> 32) & 0xFFFF);
  }
  // Board, note and response: bytes 0 and 2 to 5.
  static uint64_t KeyBytes(const Record& r) {
    return LoadLe<uint64_t>(r.bytes()) & 0xFFFFFFFF00FF;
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
  static uint64_t KeyBytes(const Record& r) { return Primary(r); }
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

// The records of a range with their packed keys beside them, in two
// buffers that the radix passes move them between.
template <typename T>
struct SortBuffers {
  T* records[2];
  uint64_t* keys[2];
};

// Sorts the n records of buffer 0 by their keys, kPasses digits of the given
// width, least significant digit first. Each pass is stable, so records of
// equal keys keep their order. Returns the buffer that holds the result.
template <int kPasses, typename T>
int RadixSort(const SortBuffers<T>& b, size_t n, int width) {
  const size_t buckets = size_t{1} << width;
  const uint64_t mask = buckets - 1;
  std::vector<uint32_t> counts(kPasses * buckets);
  for (size_t i = 0; i < n; ++i) {
    uint64_t k = b.keys[0][i];
    for (int p = 0; p < kPasses; ++p) ++counts[p * buckets + ((k >> (p * width)) & mask)];
  }
  int from = 0;
  for (int p = 0; p < kPasses; ++p) {
    const int shift = p * width;
    uint32_t* count = &counts[p * buckets];
    const uint64_t* keys = b.keys[from];
    const T* records = b.records[from];
    uint64_t* to_keys = b.keys[1 - from];
    T* to_records = b.records[1 - from];
    if (count[(keys[0] >> shift) & mask] == n) continue;  // one digit for all
    uint32_t at = 0;
    for (size_t d = 0; d < buckets; ++d) at += std::exchange(count[d], at);
    for (size_t i = 0; i < n; ++i) {
      uint64_t k = keys[i];
      uint32_t to = count[(k >> shift) & mask]++;
      if (p + 1 < kPasses) to_keys[to] = k;  // the last pass needs no keys after it
      to_records[to] = records[i];
    }
    from = 1 - from;
  }
  return from;
}

// Puts r[0 .. n), records of equal primary keys, in order by the tie rule,
// which draws a mark at every comparison. Out of line: ties are rare, and
// the loop looking for them keeps its registers.
template <typename Order, typename T>
[[gnu::noinline]] void OrderTieGroup(const Order& order, T* r, size_t n, ProgressMarks& progress) {
  auto tie_less = [&](const T& a, const T& b) {
    progress.Draw();
    return order.TieLess(a, b);
  };
  if (n > 16) {
    std::stable_sort(r, r + n, tie_less);
    return;
  }
  for (size_t m = 1; m < n; ++m) {
    T moving = r[m];
    size_t j = m;
    for (; j > 0 && tie_less(moving, r[j - 1]); --j) r[j] = r[j - 1];
    r[j] = moving;
  }
}

// Orders every run of equal primary keys in records sorted by them.
template <typename Order, typename T>
void OrderTies(const Order& order, T* r, size_t n, ProgressMarks& progress) {
  uint64_t last = Order::KeyBytes(r[0]);
  for (size_t i = 1; i < n; ++i) {
    uint64_t key = Order::KeyBytes(r[i]);
    if (key != last) {
      last = key;
      continue;
    }
    size_t end = i + 1;
    while (end < n && Order::KeyBytes(r[end]) == key) ++end;
    OrderTieGroup(order, r + i - 1, end - i + 1, progress);
    if (end == n) break;
    i = end;
    last = Order::KeyBytes(r[end]);
  }
}

// Sorts the n records of r, using spare (room for n) as the second buffer.
// Returns the buffer that holds the result.
template <typename Order, typename T>
T* SortAside(const Order& order, T* r, T* spare, size_t n, ProgressMarks& progress) {
  typename Order::Packer packer;
  for (size_t i = 0; i < n; ++i) packer.Add(r[i]);
  const int bits = packer.Finish();
  // Digits of up to 12 bits, fewer for a short table, so that the counts
  // stay small beside the records. A short table, or one whose keys would
  // take many passes, goes by comparisons.
  const int widest = std::clamp(static_cast<int>(std::bit_width(n)) - 2, 4, 12);
  const int passes = (bits + widest - 1) / widest;
  if (n < 64 || passes > 4) {
    std::stable_sort(r, r + n,
                     [&](const T& a, const T& b) { return Less(order, a, b, progress); });
    return r;
  }
  T* sorted = r;
  if (passes > 0) {
    const int width = (bits + passes - 1) / passes;
    std::unique_ptr<uint64_t[]> keys = std::make_unique_for_overwrite<uint64_t[]>(2 * n);
    for (size_t i = 0; i < n; ++i) keys[i] = packer.Pack(r[i]);
    SortBuffers<T> buffers{{r, spare}, {keys.get(), keys.get() + n}};
    int result = 0;
    switch (passes) {
      case 1: result = RadixSort<1>(buffers, n, width); break;
      case 2: result = RadixSort<2>(buffers, n, width); break;
      case 3: result = RadixSort<3>(buffers, n, width); break;
      default: result = RadixSort<4>(buffers, n, width); break;
    }
    sorted = buffers.records[result];
  }  // else all primary keys are equal
  OrderTies(order, sorted, n, progress);
  return sorted;
}

template <typename Order, typename T>
void SortRecords(const Order& order, T* r, size_t n, ProgressMarks& progress) {
  if (n < 2) return;
  size_t sorted = SortedFront(order, r, n, progress);
  if (sorted == n) return;

  if (sorted * 2 < n) {
    // Mostly out of order (a first scan): the whole table at once.
    std::unique_ptr<T[]> spare = std::make_unique_for_overwrite<T[]>(n);
    T* result = SortAside(order, r, spare.get(), n, progress);
    if (result != r) std::copy(result, result + n, r);
    return;
  }
  // A sorted table with records appended: the tail is sorted aside and
  // merged in from the back. Each appended record finds its place by
  // galloping back from the last place and halving, and the records in
  // between move up as one block.
  T* tail = r + sorted;
  const size_t count = n - sorted;
  std::unique_ptr<T[]> aside = std::make_unique_for_overwrite<T[]>(count);
  if (SortAside(order, tail, aside.get(), count, progress) == tail) {
    std::copy(tail, tail + count, aside.get());
  }
  auto before = [&](const T& x, size_t i) { return Less(order, x, r[i], progress); };
  size_t front = sorted;
  for (size_t back = count; back > 0; --back) {
    const T& x = aside[back - 1];
    // r[bound .. front) all come after x; of equal records the one from
    // the front stays first.
    size_t bound = front, step = 1;
    while (step <= bound && before(x, bound - step)) {
      bound -= step;
      step *= 2;
    }
    size_t low = step > bound ? 0 : bound - step + 1, high = bound;
    while (low < high) {
      size_t mid = low + (high - low) / 2;
      if (before(x, mid)) {
        high = mid;
      } else {
        low = mid + 1;
      }
    }
    std::copy_backward(r + low, r + front, r + front + back);
    r[low + back - 1] = x;
    front = low;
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
  auto key = [&](size_t i) { return ArticleOrder::KeyBytes(r[i]); };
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
