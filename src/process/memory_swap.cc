#include "process/memory_swap.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/exit_program.h"
#include "base/file_services.h"

namespace tavi {
namespace {

constexpr size_t kListLineBytes = 80;
constexpr size_t kRecordBytes = 16;

// The owners keep their blocks large enough; one that is not is completed
// with empty lines rather than read past.
void CoverBytes(ParagraphBlock& block, size_t bytes) {
  size_t paragraphs = (bytes + ParagraphBlock::kParagraph - 1) / ParagraphBlock::kParagraph;
  if (block.paragraphs() < paragraphs) ResizeParagraphs(block, paragraphs);
}

// One piece of the image and the memory it comes from or goes to.
struct Part {
  std::byte* data;
  size_t bytes;
};

// The pieces in image order; the blocks must be in place.
std::array<Part, 3> Parts(MemorySwap& swap) {
  const SwapImage& s = swap.state.image;
  return {Part{swap.index.record_area().data(), s.record_bytes},
          Part{swap.pager_lines.data(), s.pager_bytes},
          Part{swap.list_lines.data(), s.list_bytes}};
}

[[noreturn]] void FailXms(SwapState& s, std::string_view message) {
  s.xms.FreeBlock(s.image.handle);
  s.image = SwapImage();
  ExitProgram(std::string(message));
}

// The file is closed and removed before the failure is reported.
[[noreturn]] void FailFile(MemorySwap& swap, std::optional<File>& file, std::string_view message) {
  file.reset();
  swap.env.Remove(swap.state.image.path);
  swap.state.image = SwapImage();
  ExitProgram(std::string(message));
}

void OpenXms(MemorySwap& swap, uint64_t image_bytes) {
  SwapState& s = swap.state;
  SwapImage& image = s.image;
  s.xms.SetCapacityKb(platform::ExtendedMemoryCapacityKb(swap.env.Environment()));
  if (!s.xms.Present() || s.xms.Version() < 0x0200) ExitProgram(std::string(kXmsUnavailable));
  uint64_t kb = image_bytes / 1024 + 1;
  if (s.xms.LargestFreeKb() < kb) ExitProgram(std::string(kXmsFull));
  std::optional<platform::ExtendedMemory::Handle> handle =
      s.xms.AllocateBlock(static_cast<uint32_t>(kb));
  if (!handle) ExitProgram(std::string(kXmsAllocationFailed));
  image.handle = *handle;
  image.offset = 0;
}

// Each part is one move, into the block or out of it, from offset 0 on.
void MoveXms(MemorySwap& swap, bool into_block) {
  SwapState& s = swap.state;
  SwapImage& image = s.image;
  image.offset = 0;
  for (const Part& p : Parts(swap)) {
    if (p.bytes == 0) continue;
    bool moved = into_block ? s.xms.MoveToBlock(image.handle, image.offset, p.data, p.bytes)
                            : s.xms.MoveFromBlock(image.handle, image.offset, p.data, p.bytes);
    if (!moved) FailXms(s, into_block ? kXmsWriteFailed : kXmsReadFailed);
    image.offset += p.bytes;
  }
}

void WriteImage(MemorySwap& swap) {
  SwapImage& image = swap.state.image;
  if (image.to_xms) return MoveXms(swap, true);
  std::optional<File> file = OpenFile(swap.env, image.path, "wbx");
  for (const Part& p : Parts(swap)) {
    // A half-written image is of no use to anybody: it is not left behind.
    if (!file->Write(std::string_view(reinterpret_cast<const char*>(p.data), p.bytes))) {
      FailFile(swap, file, WriteFailed(image.path));
    }
  }
}

void ReadImage(MemorySwap& swap) {
  SwapImage& image = swap.state.image;
  if (image.to_xms) return MoveXms(swap, false);
  std::optional<File> file = OpenFile(swap.env, image.path, "rb");
  for (const Part& p : Parts(swap)) {
    if (file->Read(reinterpret_cast<char*>(p.data), p.bytes) != p.bytes) {
      FailFile(swap, file, "読み込みに失敗しました");
    }
  }
}

}  // namespace

void SwapOut(MemorySwap& swap) {
  const Settings& settings = swap.settings;
  SwapImage& s = swap.state.image;
  if (settings.swaplevel <= 0 || s.active) return;
  logindex::LogIndex& index = swap.index;

  // The image holds the records packed as after a scan: articles, mails,
  // topics, one slot each.
  index.Compact();
  s.record_bytes =
      kRecordBytes * (index.article_count() + index.mail_count() + index.topic_count());
  s.pager_bytes = 0;
  if (settings.swaplevel >= 2) {
    s.pager_bytes = settings.viewlinemax < 0
                        ? 0
                        : static_cast<size_t>(settings.viewlinemax) * kSwapPagerLineBytes;
    CoverBytes(swap.pager_lines, s.pager_bytes);
    s.pager_paragraphs = swap.pager_lines.paragraphs();
  }
  s.list_bytes = kListLineBytes * swap.list_line_count;
  if (s.list_bytes > 0) CoverBytes(swap.list_lines, s.list_bytes);
  s.list_paragraphs = swap.list_lines.paragraphs();
  uint64_t image_bytes = uint64_t{s.record_bytes} + s.pager_bytes + s.list_bytes;

  s.to_xms = settings.swapname == "xms";
  s.path = s.to_xms ? std::string() : settings.swapname;
  if (s.to_xms) OpenXms(swap, image_bytes);
  WriteImage(swap);

  if (s.list_bytes > 0) ReleaseParagraphs(swap.list_lines);
  ReleaseParagraphs(index.record_area());
  ReleaseParagraphs(index.new_flag_block());
  if (s.pager_bytes > 0) ReleaseParagraphs(swap.pager_lines);
  s.active = true;
}

void SwapIn(MemorySwap& swap) {
  SwapImage& s = swap.state.image;
  if (!s.active) return;
  logindex::LogIndex& index = swap.index;

  if (s.pager_bytes > 0) swap.pager_lines = AllocateParagraphs(s.pager_paragraphs);
  index.record_area() = AllocateParagraphs(s.record_bytes / kRecordBytes);
  if (s.list_bytes > 0) swap.list_lines = AllocateParagraphs(s.list_paragraphs);
  ReadImage(swap);

  if (s.to_xms) {
    swap.state.xms.FreeBlock(s.handle);
  } else {
    swap.env.Remove(s.path);
  }
  s = SwapImage();
  index.ComputeNewFlags(swap.settings.lastlogin);
}

}  // namespace tavi
