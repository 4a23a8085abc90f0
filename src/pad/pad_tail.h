// The end of a pad found on disk. The writer closes each record as the next
// one comes or at the flush, so a session that ended without either (killed
// with SIGKILL, a power loss, a crash) leaves its last record open, and the
// next record appended would run into it. The writer reads how the pad ends
// before the first record of each sequence and closes such a record first.
#ifndef TAVI_PAD_PAD_TAIL_H_
#define TAVI_PAD_PAD_TAIL_H_

#include <string>
#include <string_view>

#include "base/line_buffer.h"
#include "config/settings.h"
#include "platform/env.h"

namespace tavi {

// What closes the pad's last record before anything is appended, in LF
// form: "" when it is closed (or wants no "." line), ".\n", or "\n.\n" when
// the file ends inside a line. The records are followed as the macro system
// reads them: a tag line ("*R", "*RD", ...) between records opens one; a
// record that takes a "." line (a text or list record, or one closed at
// once) runs to its "." line, whatever its lines look like.
std::string ClosingOfOpenRecord(platform::Env& env, std::string_view path, LineBuffer& line,
                                const Dialect& dialect);

}  // namespace tavi

#endif  // TAVI_PAD_PAD_TAIL_H_
