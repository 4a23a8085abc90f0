/*
 * Exercises the store through its public calls: the capacity accounting, the bounds of moves in
 * both directions, and the parsing of the capacity variable. Each test builds its own state, so
 * none depends on another.
 */
#include "platform/extended_memory.h"

#include <gtest/gtest.h>

namespace tavi::platform {
namespace {

TEST(ExtendedMemoryTest, CapacityIsSharedByTheBlocksAndComesBackWhenFreed) {
  ExtendedMemory xms;
  xms.SetCapacityKb(5);
  auto a = xms.AllocateBlock(3);
  ASSERT_TRUE(a);
  EXPECT_NE(*a, 0);  // handle 0 means ordinary memory in a move
  EXPECT_EQ(xms.LargestFreeKb(), 2u);
  // 3 KB of 5 are taken, so a second block of 3 must fail and leave the 2 KB free for the next
  // request.
  EXPECT_FALSE(xms.AllocateBlock(3));
  auto b = xms.AllocateBlock(2);
  ASSERT_TRUE(b);
  EXPECT_NE(*a, *b);
  EXPECT_EQ(xms.LargestFreeKb(), 0u);
  EXPECT_TRUE(xms.FreeBlock(*a));
  // A second free of the same handle must not give its 3 KB back twice.
  EXPECT_FALSE(xms.FreeBlock(*a));
  EXPECT_EQ(xms.LargestFreeKb(), 3u);
  xms.SetCapacityKb(std::nullopt);
  EXPECT_TRUE(xms.AllocateBlock(64));
}

TEST(ExtendedMemoryTest, MovesStayInsideTheBlock) {
  ExtendedMemory xms;
  auto h = xms.AllocateBlock(1);
  ASSERT_TRUE(h);
  char out[4] = {'a', 'b', 'c', 'd'}, in[4] = {};
  // 1020 + 4 is exactly the block's 1024 bytes; one byte further on must fail.
  EXPECT_TRUE(xms.MoveToBlock(*h, 1020, out, 4));
  EXPECT_FALSE(xms.MoveToBlock(*h, 1021, out, 4));
  // An offset far past the end must be refused even for a single byte.
  EXPECT_FALSE(xms.MoveToBlock(*h, uint64_t{1} << 40, out, 1));
  // Only one block exists, so the next number is an unknown handle.
  EXPECT_FALSE(xms.MoveToBlock(static_cast<ExtendedMemory::Handle>(*h + 1), 0, out, 4));
  EXPECT_TRUE(xms.MoveFromBlock(*h, 1020, in, 4));
  EXPECT_EQ(std::string(in, 4), "abcd");
  EXPECT_EQ(xms.BlockBytes(*h).substr(1020), "abcd");
}

TEST(ExtendedMemoryTest, CapacityVariable) {
  struct Case {
    std::vector<std::string> environment;
    std::optional<uint32_t> kb;
  } cases[] = {
      {{}, std::nullopt},
      {{"PATH=/bin", "TAVI_XMS_KB=640"}, 640},
      {{"TAVI_XMS_KB=0"}, 0},
      {{"TAVI_XMS_KB="}, std::nullopt},
      {{"TAVI_XMS_KB=12k"}, std::nullopt},
      {{"TAVI_XMS_KB=-1"}, std::nullopt},
      {{"TAVI_XMS_KBX=5"}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtendedMemoryCapacityKb(c.environment), c.kb)
        << (c.environment.empty() ? "" : c.environment.back());
  }
}

}  // namespace
}  // namespace tavi::platform
