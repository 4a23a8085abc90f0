// Random bytes for tests that compare two ways of doing one thing over many
// texts: a linear congruential generator from a fixed seed, so every run
// and every library draws the same texts (<random>'s distributions differ
// between standard libraries).
#ifndef TAVI_TESTING_RANDOM_BYTES_H_
#define TAVI_TESTING_RANDOM_BYTES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavi {

class RandomBytes {
 public:
  explicit RandomBytes(uint32_t seed) : seed_(seed) {}

  // A number below `n` (n > 0).
  size_t Below(size_t n) {
    seed_ = seed_ * 1103515245u + 12345u;
    return (seed_ >> 16) % n;
  }

  // `length` bytes, each one of `alphabet`'s.
  std::string From(std::string_view alphabet, size_t length) {
    std::string text;
    text.reserve(length);
    for (size_t i = 0; i < length; ++i) text.push_back(alphabet[Below(alphabet.size())]);
    return text;
  }

 private:
  uint32_t seed_;
};

}  // namespace tavi

#endif  // TAVI_TESTING_RANDOM_BYTES_H_
