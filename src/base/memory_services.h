// Memory taken for the program's tables, with failure fatal
// ("メモリが足りません"). Paragraph blocks are the per-net tables, sized in
// 16-byte units so that they can be moved out whole while a child runs.
#ifndef TAVI_BASE_MEMORY_SERVICES_H_
#define TAVI_BASE_MEMORY_SERVICES_H_

#include <cstddef>
#include <memory>
#include <string_view>

namespace tavi {

constexpr std::string_view kOutOfMemory = "メモリが足りません";

class HeapBlock {
 public:
  HeapBlock() = default;
  char* data() { return data_.get(); }
  const char* data() const { return data_.get(); }
  size_t size() const { return size_; }
  explicit operator bool() const { return data_ != nullptr; }

 private:
  friend HeapBlock Allocate(size_t size);
  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
};

HeapBlock Allocate(size_t size);
// Releases a block. The label names the place of the release in a heap-damage
// report; this platform's allocator has no heap walker to test, so the checks
// before and after the release find nothing to report.
void CheckedRelease(HeapBlock block, std::string_view label);

class ParagraphBlock {
 public:
  static constexpr size_t kParagraph = 16;
  ParagraphBlock() = default;
  std::byte* data() { return data_.get(); }
  const std::byte* data() const { return data_.get(); }
  size_t paragraphs() const { return paragraphs_; }
  size_t bytes() const { return paragraphs_ * kParagraph; }

 private:
  friend ParagraphBlock AllocateParagraphs(size_t count);
  friend bool TryResizeParagraphs(ParagraphBlock& block, size_t count);
  // Taken from the C allocator so that a block can shrink or grow in place
  // (the index shrinks its record area after every scan).
  struct Free {
    void operator()(std::byte* p) const;
  };
  std::unique_ptr<std::byte, Free> data_;
  size_t paragraphs_ = 0;
};

ParagraphBlock AllocateParagraphs(size_t count);
// Keeps the first min(old, new) paragraphs.
void ResizeParagraphs(ParagraphBlock& block, size_t count);
// The same, where failing is no end: false, and the block is as it was.
bool TryResizeParagraphs(ParagraphBlock& block, size_t count);
void ReleaseParagraphs(ParagraphBlock& block);

}  // namespace tavi

#endif  // TAVI_BASE_MEMORY_SERVICES_H_
