// The character-code (TDF) file: per character, which screen code PutText
// shows. Three sections fill the display-code tables: "#ANK CODE" (256
// numbers for the single-byte table), "#KANJI SCOPE" (ranges of JIS codes)
// and "#KANJI AGREE" (single JIS codes). Numbers are hexadecimal.
#ifndef TAVI_SCREEN_CODE_TABLE_H_
#define TAVI_SCREEN_CODE_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/line_buffer.h"
#include "config/program_paths.h"
#include "config/settings.h"
#include "platform/env.h"
#include "screen/display_codes.h"

namespace tavi {

// A hexadecimal number: blanks, a sign, "0x", digits; stops at the first
// character that cannot continue it and leaves `pos` there. Nothing readable
// gives 0 with `pos` unchanged.
uint16_t ReadHexNumber(std::string_view text, size_t& pos);

// Reads `tdfname` (or "(tavidir)tavi.tdf") into the display-code tables,
// its lines through the shared line buffer. A missing file leaves the
// defaults; a broken "#ANK CODE" or "#KANJI AGREE" section ends the program
// with "TDF ファイルが不正です".
void LoadCodeTable(platform::Env& env, const Settings& settings, const ProgramPaths& paths,
                   LineBuffer& line, DisplayCodeTables& tables);

}  // namespace tavi

#endif  // TAVI_SCREEN_CODE_TABLE_H_
