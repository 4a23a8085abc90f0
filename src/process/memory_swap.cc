#include "process/memory_swap.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/exit_program.h"
#include "base/file_services.h"
#include "pager/pager_buffer_size.h"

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
std::array<Part, 3> Parts(App& app) {
  const SwapImage& s = app.swap.image;
  return {Part{app.log_index.record_area().data(), s.record_bytes},
          Part{app.pager_lines.data(), s.pager_bytes},
          Part{app.list_lines.data(), s.list_bytes}};
}

[[noreturn]] void FailXms(SwapState& s, std::string_view message) {
  s.xms.FreeBlock(s.image.handle);
  s.image = SwapImage();
  ExitProgram(std::string(message));
}

// The file is closed and removed before the failure is reported.
[[noreturn]] void FailFile(App& app, std::optional<File>& file, std::string_view message) {
  file.reset();
  app.env.Remove(app.swap.image.path);
  app.swap.image = SwapImage();
  ExitProgram(std::string(message));
}

void OpenXms(App& app, uint64_t image_bytes) {
  SwapState& s = app.swap;
  SwapImage& image = s.image;
  s.xms.SetCapacityKb(platform::ExtendedMemoryCapacityKb(app.env.Environment()));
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
void MoveXms(App& app, bool into_block) {
  SwapState& s = app.swap;
  SwapImage& image = s.image;
  image.offset = 0;
  for (const Part& p : Parts(app)) {
    if (p.bytes == 0) continue;
    bool moved = into_block ? s.xms.MoveToBlock(image.handle, image.offset, p.data, p.bytes)
                            : s.xms.MoveFromBlock(image.handle, image.offset, p.data, p.bytes);
    if (!moved) FailXms(s, into_block ? kXmsWriteFailed : kXmsReadFailed);
    image.offset += p.bytes;
  }
}

void WriteImage(App& app) {
  SwapImage& image = app.swap.image;
  if (image.to_xms) return MoveXms(app, true);
  std::optional<File> file = OpenFile(app.env, image.path, "wb");
  for (const Part& p : Parts(app)) {
    // A half-written image is of no use to anybody: it is not left behind.
    if (!file->Write(std::string_view(reinterpret_cast<const char*>(p.data), p.bytes))) {
      FailFile(app, file, "書き込みに失敗しました");
    }
  }
}

void ReadImage(App& app) {
  SwapImage& image = app.swap.image;
  if (image.to_xms) return MoveXms(app, false);
  std::optional<File> file = OpenFile(app.env, image.path, "rb");
  for (const Part& p : Parts(app)) {
    if (file->Read(reinterpret_cast<char*>(p.data), p.bytes) != p.bytes) {
      FailFile(app, file, "読み込みに失敗しました");
    }
  }
}

}  // namespace

void SwapOut(App& app) {
  const Settings& settings = app.settings;
  SwapImage& s = app.swap.image;
  if (settings.swaplevel <= 0 || s.active) return;
  logindex::LogIndex& index = app.log_index;

  // The image holds the records packed as after a scan: articles, mails,
  // topics, one slot each.
  index.Compact();
  s.record_bytes =
      kRecordBytes * (index.article_count() + index.mail_count() + index.topic_count());
  s.pager_bytes = 0;
  if (settings.swaplevel >= 2) {
    s.pager_bytes = PagerLineBytes(settings.viewlinemax);
    CoverBytes(app.pager_lines, s.pager_bytes);
    s.pager_paragraphs = app.pager_lines.paragraphs();
  }
  s.list_bytes = kListLineBytes * app.list_line_count;
  if (s.list_bytes > 0) CoverBytes(app.list_lines, s.list_bytes);
  s.list_paragraphs = app.list_lines.paragraphs();
  uint64_t image_bytes = uint64_t{s.record_bytes} + s.pager_bytes + s.list_bytes;

  s.to_xms = settings.swapname == "xms";
  s.path = s.to_xms ? std::string() : settings.swapname;
  if (s.to_xms) OpenXms(app, image_bytes);
  WriteImage(app);

  if (s.list_bytes > 0) ReleaseParagraphs(app.list_lines);
  ReleaseParagraphs(index.record_area());
  ReleaseParagraphs(index.new_flag_block());
  if (s.pager_bytes > 0) ReleaseParagraphs(app.pager_lines);
  s.active = true;
}

void SwapIn(App& app) {
  SwapImage& s = app.swap.image;
  if (!s.active) return;
  logindex::LogIndex& index = app.log_index;

  if (s.pager_bytes > 0) app.pager_lines = AllocateParagraphs(s.pager_paragraphs);
  index.record_area() = AllocateParagraphs(s.record_bytes / kRecordBytes);
  if (s.list_bytes > 0) app.list_lines = AllocateParagraphs(s.list_paragraphs);
  ReadImage(app);

  if (s.to_xms) {
    app.swap.xms.FreeBlock(s.handle);
  } else {
    app.env.Remove(s.path);
  }
  s = SwapImage();
  index.ComputeNewFlags(app.settings.lastlogin);
}

}  // namespace tavi
