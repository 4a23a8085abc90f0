#include "base/memory_services.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "base/exit_program.h"

namespace tavi {

HeapBlock Allocate(size_t size) {
  HeapBlock block;
  block.data_.reset(new (std::nothrow) char[size == 0 ? 1 : size]);
  if (!block.data_) ExitProgram(std::string(kOutOfMemory));
  block.size_ = size;
  return block;
}

HeapBlock DuplicateString(std::string_view text) {
  HeapBlock block = Allocate(text.size() + 1);
  std::memcpy(block.data(), text.data(), text.size());
  block.data()[text.size()] = '\0';
  return block;
}

void CheckedRelease(HeapBlock block, std::string_view label) {
  (void)label;
  block = HeapBlock();
}

void ParagraphBlock::Free::operator()(std::byte* p) const { std::free(p); }

ParagraphBlock AllocateParagraphs(size_t count) {
  ParagraphBlock block;
  if (!TryAllocateParagraphs(block, count)) ExitProgram(std::string(kOutOfMemory));
  return block;
}

bool TryAllocateParagraphs(ParagraphBlock& block, size_t count) {
  // calloc itself refuses a count whose bytes overflow.
  auto* p = static_cast<std::byte*>(std::calloc(std::max<size_t>(count, 1), ParagraphBlock::kParagraph));
  if (p == nullptr) return false;
  block.data_.reset(p);
  block.paragraphs_ = count;
  return true;
}

void ResizeParagraphs(ParagraphBlock& block, size_t count) {
  if (!block.data_) {
    block = AllocateParagraphs(count);
    return;
  }
  size_t bytes = std::max<size_t>(count, 1) * ParagraphBlock::kParagraph;
  auto* moved = static_cast<std::byte*>(std::realloc(block.data_.get(), bytes));
  if (moved == nullptr) ExitProgram(std::string(kOutOfMemory));
  (void)block.data_.release();
  block.data_.reset(moved);
  // A block that grew is zeroed beyond what it kept, as a new one is.
  if (count > block.paragraphs_) {
    std::memset(moved + block.bytes(), 0, (count - block.paragraphs_) * ParagraphBlock::kParagraph);
  }
  block.paragraphs_ = count;
}

void ReleaseParagraphs(ParagraphBlock& block) { block = ParagraphBlock(); }

}  // namespace tavi
