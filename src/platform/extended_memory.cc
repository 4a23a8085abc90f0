/*
 * Keeps numbered blocks in process memory and accounts for them in KB against an optional
 * capacity. Allocation adds to the used total and freeing gives the same amount back; moves copy
 * bytes in or out after a range check and a check of the move budget.
 */
#include "platform/extended_memory.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <new>

#include "platform/environment.h"

namespace tavi::platform {

uint32_t ExtendedMemory::LargestFreeKb() const {
  if (!capacity_kb_) return std::numeric_limits<uint32_t>::max();
  // The capacity can be set below what is already in use; that gives 0 instead of a wrapped
  // difference.
  return used_kb_ >= *capacity_kb_ ? 0 : static_cast<uint32_t>(*capacity_kb_ - used_kb_);
}

std::optional<ExtendedMemory::Handle> ExtendedMemory::AllocateBlock(uint32_t kb) {
  if (kb > LargestFreeKb()) return std::nullopt;
  // Handle 0 stands for ordinary memory in a move; skip it when numbers wrap.
  while (next_handle_ == 0 || blocks_.count(next_handle_) != 0) ++next_handle_;
  Handle handle = next_handle_++;
  try {
    // Indexing inserts the entry before it is resized, so a failed resize must erase it again. The
    // used total grows only after success.
    blocks_[handle].resize(size_t{kb} * 1024);
  } catch (const std::bad_alloc&) {
    blocks_.erase(handle);
    return std::nullopt;
  }
  used_kb_ += kb;
  return handle;
}

bool ExtendedMemory::FreeBlock(Handle handle) {
  auto it = blocks_.find(handle);
  if (it == blocks_.end()) return false;
  used_kb_ -= it->second.size() / 1024;
  blocks_.erase(it);
  return true;
}

bool ExtendedMemory::TakeMove() {
  // A budget of 2 lets two moves through, then stays at 0 and refuses the rest.
  if (!move_budget_) return true;
  if (*move_budget_ <= 0) return false;
  --*move_budget_;
  return true;
}

bool ExtendedMemory::MoveToBlock(Handle handle, uint64_t offset, const void* data, size_t n) {
  auto it = blocks_.find(handle);
  // The offset is tested first so that the subtraction cannot wrap.
  if (it == blocks_.end() || offset > it->second.size() || n > it->second.size() - offset) {
    return false;
  }
  // Taken after the range check, so a refused range uses up no budget.
  if (!TakeMove()) return false;
  if (n != 0) std::memcpy(it->second.data() + offset, data, n);
  return true;
}

bool ExtendedMemory::MoveFromBlock(Handle handle, uint64_t offset, void* data, size_t n) {
  auto it = blocks_.find(handle);
  if (it == blocks_.end() || offset > it->second.size() || n > it->second.size() - offset) {
    return false;
  }
  if (!TakeMove()) return false;
  if (n != 0) std::memcpy(data, it->second.data() + offset, n);
  return true;
}

std::string_view ExtendedMemory::BlockBytes(Handle handle) const {
  auto it = blocks_.find(handle);
  if (it == blocks_.end()) return {};
  // The view points into the block's own storage and ends with FreeBlock.
  return std::string_view(it->second.data(), it->second.size());
}

std::optional<uint32_t> ExtendedMemoryCapacityKb(const std::vector<std::string>& environment) {
  std::optional<std::string> value = FindEnvironmentValue(environment, "TAVI_XMS_KB");
  if (!value) return std::nullopt;
  uint32_t kb = 0;
  auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), kb);
  // The whole value must be digits: "12k" stops early, and a number too large for 32 bits also
  // counts as unlimited.
  if (error != std::errc() || end != value->data() + value->size()) return std::nullopt;
  return kb;
}

}  // namespace tavi::platform
