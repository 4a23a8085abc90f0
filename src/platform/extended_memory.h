// The extended-memory store behind the "xms" swap target. This system has no
// XMS driver: the store keeps its blocks in the process's own memory and is
// always present. Its capacity is unlimited unless TAVI_XMS_KB sets one, so
// that a full extended memory can be met (and tested) as on a real machine.
#ifndef TAVI_PLATFORM_EXTENDED_MEMORY_H_
#define TAVI_PLATFORM_EXTENDED_MEMORY_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavi::platform {

class ExtendedMemory {
 public:
  using Handle = uint16_t;
  // The driver version the store answers with (BCD, as XMS reports it).
  static constexpr uint16_t kVersion = 0x0300;

  bool Present() const { return true; }
  uint16_t Version() const { return kVersion; }

  // nullopt: unlimited.
  void SetCapacityKb(std::optional<uint32_t> kb) { capacity_kb_ = kb; }
  // The largest block that can be allocated now, in KB.
  uint32_t LargestFreeKb() const;
  // A block of `kb` KB, or nullopt when it cannot be had.
  std::optional<Handle> AllocateBlock(uint32_t kb);
  bool FreeBlock(Handle handle);
  // Copies between the block and ordinary memory; false when the range does
  // not lie inside the block or the handle is unknown.
  bool MoveToBlock(Handle handle, uint64_t offset, const void* data, size_t n);
  bool MoveFromBlock(Handle handle, uint64_t offset, void* data, size_t n);

  size_t block_count() const { return blocks_.size(); }
  // The bytes of a block, for inspection; empty for an unknown handle.
  std::string_view BlockBytes(Handle handle) const;
  // Makes every move after the next `moves` fail (nullopt: none fails), so
  // that a failing driver can be met in tests.
  void FailMovesAfter(std::optional<int> moves) { move_budget_ = moves; }

 private:
  bool TakeMove();

  std::optional<uint32_t> capacity_kb_;
  std::map<Handle, std::vector<char>> blocks_;
  uint64_t used_kb_ = 0;
  Handle next_handle_ = 1;
  std::optional<int> move_budget_;
};

// The capacity set by TAVI_XMS_KB in NAME=VALUE entries: its decimal value,
// or nullopt (unlimited) when the variable is absent or not a number.
std::optional<uint32_t> ExtendedMemoryCapacityKb(const std::vector<std::string>& environment);

}  // namespace tavi::platform

#endif  // TAVI_PLATFORM_EXTENDED_MEMORY_H_
