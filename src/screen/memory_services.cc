/*
 * Hands out owned blocks, plain bytes or zeroed paragraphs, and calls ExitProgram when memory runs
 * out instead of reporting a failure to the caller.
 */
#include "screen/memory_services.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "startup/exit_program.h"

namespace tavi {

HeapBlock Allocate(size_t size) {
  HeapBlock block;
  // Size 0 still allocates one byte, so data is not null, while size_ stays 0. nothrow turns
  // failure into the null tested next.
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

ParagraphBlock AllocateParagraphs(size_t count) {
  ParagraphBlock block;
  block.data_.reset(new (std::nothrow) std::byte[std::max<size_t>(count, 1) * ParagraphBlock::kParagraph]());
  if (!block.data_) ExitProgram(std::string(kOutOfMemory));
  block.paragraphs_ = count;
  return block;
}

void ResizeParagraphs(ParagraphBlock& block, size_t count) {
  ParagraphBlock bigger = AllocateParagraphs(count);
  // Growing from 2 to 5 paragraphs copies 2 and leaves 3 zeroed; shrinking drops the tail.
  std::memcpy(bigger.data(), block.data(),
              std::min(block.paragraphs_, count) * ParagraphBlock::kParagraph);
  block = std::move(bigger);
}

void ReleaseParagraphs(ParagraphBlock& block) { block = ParagraphBlock(); }

}  // namespace tavi
