// Loading a whole file into the pager's buffer, as the pad check and the
// write confirmation show theirs: display lines after the header lines the
// caller has set, encoded blocks folded as the display-line reader does.
#ifndef TAVI_PAGER_LOAD_FILE_INTO_PAGER_H_
#define TAVI_PAGER_LOAD_FILE_INTO_PAGER_H_

#include "base/file_services.h"
#include "base/line_buffer.h"
#include "pager/display_line_reader.h"
#include "pager/pager_buffer.h"

namespace tavi {

// Reads the display lines of a file opened in binary mode into the buffer
// from line `header_lines` on, the encoded-block kind found anew. When the
// buffer is full and the file goes on, its last line becomes
// "**  out of buffer  **" and reading stops. Sets and returns the line count.
int LoadFileIntoPager(File& file, PagerBuffer& buffer, LineBuffer& line,
                      const DisplayLineOptions& options);

}  // namespace tavi

#endif  // TAVI_PAGER_LOAD_FILE_INTO_PAGER_H_
