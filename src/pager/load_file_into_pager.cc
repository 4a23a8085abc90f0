#include "pager/load_file_into_pager.h"

#include <algorithm>

namespace tavi {

int LoadFileIntoPager(File& file, PagerBuffer& buffer, LineBuffer& line,
                      const DisplayLineOptions& options) {
  buffer.block = EncodedBlock{};
  int count = std::clamp(buffer.header_lines, 0, buffer.capacity);
  // The notice replaces a line only when a line is lost: a file that just
  // fills the buffer is shown whole.
  LineContinuation continued = LineContinuation::kNone, cut = LineContinuation::kNone;
  while (buffer.capacity > 0 && ReadDisplayLine(file, line, buffer.block, options, &cut)) {
    if (count == buffer.capacity) {
      buffer.SetLine(count - 1, kOutOfBuffer);
      break;
    }
    buffer.SetLine(count++, line.view(), continued);
    continued = cut;
  }
  buffer.total_lines = count;
  return count;
}

}  // namespace tavi
