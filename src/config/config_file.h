// Opening the configuration file for a reading. It is Shift-JIS text, or
// UTF-8: a file that is well-formed UTF-8 and holds more than ASCII is
// converted to Shift-JIS as it is read (Shift-JIS text with any kanji in it
// is never well-formed UTF-8), line for line, so that every line keeps its
// number. A UTF-8 byte-order mark at the start is dropped.
#ifndef TAVI_CONFIG_CONFIG_FILE_H_
#define TAVI_CONFIG_CONFIG_FILE_H_

#include <string_view>

#include "base/file_services.h"
#include "platform/env.h"

namespace tavi {

// The file in text mode, as OpenFile(env, path, "rt") would give it, but
// converted when it is UTF-8. A character that Shift-JIS has no form for
// ends the program with the file and its line number ("PATH 行 N: ...") unless it
// stands where nothing is read (a comment, an indented line), where it
// becomes "?".
File OpenConfigFile(platform::Env& env, std::string_view path);

}  // namespace tavi

#endif  // TAVI_CONFIG_CONFIG_FILE_H_
