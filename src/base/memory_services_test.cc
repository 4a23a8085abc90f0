/*
 * Checks that resizing a paragraph block keeps its front, zeroes what is added, and leaves the
 * block alone when it fails.
 */
#include "base/memory_services.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tavi {
namespace {

TEST(ParagraphBlockTest, ResizingKeepsTheFrontAndZeroesWhatIsNew) {
  ParagraphBlock block = AllocateParagraphs(20000);
  ASSERT_EQ(block.bytes(), 20000u * 16);
  for (size_t i = 0; i < block.bytes(); ++i) ASSERT_EQ(block.data()[i], std::byte{0}) << i;
  for (size_t i = 0; i < block.bytes(); ++i) block.data()[i] = static_cast<std::byte>(i * 7);

  ResizeParagraphs(block, 3);
  ASSERT_EQ(block.paragraphs(), 3u);
  for (size_t i = 0; i < 48; ++i) EXPECT_EQ(block.data()[i], static_cast<std::byte>(i * 7)) << i;

  // Bytes from 48 on held the pattern before the shrink, so zeroes there show that growing clears
  // them.
  ResizeParagraphs(block, 30000);
  ASSERT_EQ(block.bytes(), 30000u * 16);
  for (size_t i = 0; i < 48; ++i) EXPECT_EQ(block.data()[i], static_cast<std::byte>(i * 7)) << i;
  for (size_t i = 48; i < block.bytes(); ++i) ASSERT_EQ(block.data()[i], std::byte{0}) << i;

  ResizeParagraphs(block, 0);
  EXPECT_EQ(block.paragraphs(), 0u);
  ParagraphBlock empty;
  // An empty block is allocated by its first resize: 2 paragraphs are 32 bytes, and byte 31 is the
  // last.
  ResizeParagraphs(empty, 2);
  EXPECT_EQ(empty.data()[31], std::byte{0});
  ReleaseParagraphs(empty);
  EXPECT_EQ(empty.data(), nullptr);
}

TEST(ParagraphBlockTest, AResizeThatCannotBeHadLeavesTheBlockAsItWas) {
  ParagraphBlock block = AllocateParagraphs(2);
  block.data()[5] = std::byte{9};
  // This many 16-byte paragraphs exceed size_t, so the call fails before the allocator is asked.
  EXPECT_FALSE(TryResizeParagraphs(block, SIZE_MAX / 8));
  EXPECT_EQ(block.paragraphs(), 2u);
  EXPECT_EQ(block.data()[5], std::byte{9});
  ParagraphBlock none;
  EXPECT_FALSE(TryResizeParagraphs(none, SIZE_MAX / 8));
  EXPECT_EQ(none.data(), nullptr);
  EXPECT_TRUE(TryResizeParagraphs(none, 4));
  EXPECT_EQ(none.bytes(), 64u);
}

}  // namespace
}  // namespace tavi
