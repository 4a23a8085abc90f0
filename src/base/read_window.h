// The part of a file held in memory while it is read from front to back, for
// the buffered file and the scanner's log reader alike.
#ifndef TAVI_BASE_READ_WINDOW_H_
#define TAVI_BASE_READ_WINDOW_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/env.h"

namespace tavi {

// The unread bytes are data()[pos, end); data()[0] lies at `offset` in the
// file. Its readers move pos themselves as they take bytes.
struct ReadWindow {
  explicit ReadWindow(size_t initial_capacity) : initial_capacity(initial_capacity) {}

  // What one Refill brought.
  struct Refilled {
    size_t read = 0;
    bool at_end = false;  // fewer bytes than were asked for: the file ended
  };
  // Keeps the unread bytes, moved to the front, and reads behind them as many
  // as fit, at most `limit`. The memory is taken at the first refill and left
  // uninitialised, so a small file touches only the pages it fills; a window
  // that one line fills wholly is doubled (the line readers let a long line go
  // before that happens).
  Refilled Refill(platform::RawFile& file, size_t limit = SIZE_MAX) {
    if (lent != nullptr) return {0, true};
    if (!bytes) {
      bytes.reset(new char[initial_capacity]);
      capacity = initial_capacity;
    }
    if (pos > 0) {
      std::memmove(bytes.get(), bytes.get() + pos, end - pos);
      offset += pos;
      end -= pos;
      pos = 0;
    }
    if (end == capacity) {
      std::unique_ptr<char[]> larger(new char[capacity * 2]);
      std::memcpy(larger.get(), bytes.get(), end);
      bytes = std::move(larger);
      capacity *= 2;
    }
    size_t room = capacity - end < limit ? capacity - end : limit;
    size_t n = file.Read(bytes.get() + end, room);
    end += n;
    return {n, n < room};
  }
  // Forgets what is held; the next byte read lies at `at` in the file.
  void Restart(uint64_t at) {
    if (lent != nullptr) {
      pos = at < end ? static_cast<size_t>(at) : end;
      return;
    }
    pos = end = 0;
    offset = at;
  }
  // Whether the byte at `at` in the file is held (or is the one just past
  // what is held), so that a seek there only moves pos.
  bool Holds(uint64_t at) const { return at >= offset && at - offset <= end; }
  // The whole file, held by its owner for longer than the window lives:
  // read in place, never refilled or moved.
  void Lend(const char* whole, size_t size) {
    lent = whole;
    offset = pos = 0;
    end = capacity = size;
  }
  // Readers only read what data() points to; lent bytes are never written.
  char* data() const { return lent != nullptr ? const_cast<char*>(lent) : bytes.get(); }
  size_t available() const { return end - pos; }

  size_t initial_capacity;
  std::unique_ptr<char[]> bytes;
  const char* lent = nullptr;
  size_t capacity = 0;
  uint64_t offset = 0;
  size_t pos = 0;
  size_t end = 0;
};

}  // namespace tavi

#endif  // TAVI_BASE_READ_WINDOW_H_
