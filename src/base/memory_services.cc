/*
 * Takes and gives back the memory behind HeapBlock and ParagraphBlock. Running out ends the
 * program through ExitProgram, except in TryResizeParagraphs, which reports it to its caller;
 * ResizeParagraphs is that function with the fatal ending added.
 */
#include "base/memory_services.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "base/exit_program.h"

namespace tavi {

HeapBlock Allocate(size_t size) {
  HeapBlock block;
  // A size of 0 still takes one byte, so the block tests true while size() gives 0.
  block.data_.reset(new (std::nothrow) char[size == 0 ? 1 : size]);
  if (!block.data_) ExitProgram(std::string(kOutOfMemory));
  block.size_ = size;
  return block;
}

void CheckedRelease(HeapBlock block, std::string_view label) {
  (void)label;
  block = HeapBlock();
}

void ParagraphBlock::Free::operator()(std::byte* p) const { std::free(p); }

ParagraphBlock AllocateParagraphs(size_t count) {
  ParagraphBlock block;
  block.data_.reset(static_cast<std::byte*>(
      std::calloc(std::max<size_t>(count, 1), ParagraphBlock::kParagraph)));
  if (!block.data_) ExitProgram(std::string(kOutOfMemory));
  block.paragraphs_ = count;
  return block;
}

void ResizeParagraphs(ParagraphBlock& block, size_t count) {
  if (!TryResizeParagraphs(block, count)) ExitProgram(std::string(kOutOfMemory));
}

bool TryResizeParagraphs(ParagraphBlock& block, size_t count) {
  size_t units = std::max<size_t>(count, 1);
  // The product handed to realloc below must not wrap, or a huge count would get a tiny block.
  if (units > SIZE_MAX / ParagraphBlock::kParagraph) return false;
  if (!block.data_) {
    block.data_.reset(static_cast<std::byte*>(std::calloc(units, ParagraphBlock::kParagraph)));
    if (!block.data_) return false;
    block.paragraphs_ = count;
    return true;
  }
  auto* moved = static_cast<std::byte*>(std::realloc(block.data_.get(), units * ParagraphBlock::kParagraph));
  // A failed realloc leaves the old memory alone, and the block still owns it.
  if (moved == nullptr) return false;
  (void)block.data_.release();
  // realloc has already disposed of the old address, hence the release() before this; reset alone
  // would free it a second time.
  block.data_.reset(moved);
  // A block that grew is zeroed beyond what it kept, as a new one is.
  if (count > block.paragraphs_) {
    // bytes() still gives the old size here, so paragraphs_ may change only afterwards: growing
    // from 2 to 5 clears 48 bytes from offset 32.
    std::memset(moved + block.bytes(), 0, (count - block.paragraphs_) * ParagraphBlock::kParagraph);
  }
  block.paragraphs_ = count;
  return true;
}

void ReleaseParagraphs(ParagraphBlock& block) { block = ParagraphBlock(); }

}  // namespace tavi
