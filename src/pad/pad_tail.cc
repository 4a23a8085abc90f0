#include "pad/pad_tail.h"

#include <optional>

#include "base/file_services.h"
#include "pad/pad_writer.h"

namespace tavi {
namespace {

// The tag lines of the record kinds.
constexpr std::string_view kTags[] = {"*W",  "*R",    "*RF", "*C", "*K", "*RD", "*HA",
                                      "*HD", "*MEMO", "*PR", "*M", "*B", "*N",  "*TP"};

bool IsTag(std::string_view line) {
  for (std::string_view tag : kTags) {
    if (line == tag) return true;
  }
  return false;
}

// Whether a record of this tag runs to a "." line: the same rules that
// decide what the flush writes after it.
bool TakesClosingLine(std::string_view tag, const Dialect& dialect) {
  return ClosedAtOnce(tag, dialect) || SeparationAfter(tag, dialect) != PadSeparation::kPlain;
}

bool EndsInsideALine(platform::Env& env, std::string_view path) {
  auto raw = env.Open(path, platform::OpenMode::kRead);
  if (!raw) return false;
  uint64_t size = raw->Size();
  char last = '\n';
  return size > 0 && raw->Seek(size - 1) && raw->Read(&last, 1) == 1 && last != '\n';
}

}  // namespace

std::string ClosingOfOpenRecord(platform::Env& env, std::string_view path, LineBuffer& line,
                                const Dialect& dialect) {
  std::optional<File> pad = File::TryOpen(env, path, "rt");
  if (!pad) return "";
  bool open = false;
  while (ReadLine(*pad, line)) {
    std::string_view text = line.view();
    if (open) {
      open = text != ".";
    } else if (IsTag(text)) {
      open = TakesClosingLine(text, dialect);
    }
  }
  if (!open) return "";
  return EndsInsideALine(env, path) ? "\n.\n" : ".\n";
}

}  // namespace tavi
