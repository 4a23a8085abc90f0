// The character-code (TDF) file loader: the input is "(tavidir)tavi.tdf".
// A table that loads is then used as the screen uses it: text holding every
// single byte, a spread of double-byte characters and the codes the table
// itself names is put on the screen model, and every cell is looked up as
// the terminal presenter shows it. Besides crashes, a finding is a cell the
// presenter would send to the terminal as a control character.
#include <cstdint>
#include <string>

#include "base/exit_program.h"
#include "base/line_buffer.h"
#include "config/program_paths.h"
#include "config/settings.h"
#include "fuzz/fuzz_support.h"
#include "platform/cell_glyphs.h"
#include "screen/display_codes.h"
#include "screen/text_screen.h"
#include "screen/code_table.h"

namespace tavi::fuzz {
namespace {

// The Shift-JIS bytes of a JIS X 0208 code; nothing outside its rows.
std::string ShiftJisOf(uint16_t jis) {
  int j1 = jis >> 8, j2 = jis & 0xFF;
  if (j1 < 0x21 || j1 > 0x7E || j2 < 0x21 || j2 > 0x7E) return "";
  int s1 = ((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0);
  int s2 = j2 + ((j1 & 1) != 0 ? (j2 < 0x60 ? 0x1F : 0x20) : 0x7E);
  return {static_cast<char>(s1), static_cast<char>(s2)};
}

bool IsLeadByte(int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

std::string ScreenText(const DisplayCodeTables& tables) {
  std::string text;
  for (int b = 1; b < 256; ++b) {
    if (!IsLeadByte(b)) text += static_cast<char>(b);
  }
  for (int lead : {0x81, 0x82, 0x83, 0x84, 0x87, 0x88, 0x95, 0x9F, 0xE0, 0xEA, 0xED, 0xFA, 0xFC}) {
    for (int trail : {0x40, 0x5C, 0x7E, 0x80, 0x9E, 0x9F, 0xFC}) {
      text += static_cast<char>(lead);
      text += static_cast<char>(trail);
    }
  }
  for (const RangeEntry& r : tables.ranges) text += ShiftJisOf(r.low) + ShiftJisOf(r.high);
  for (const PairEntry& p : tables.pairs) text += ShiftJisOf(p.code);
  return text;
}

bool IsControl(char32_t ch) { return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F); }

}  // namespace

void FuzzOne(std::string_view data) {
  platform::MemoryEnv env;
  env.AddDirectory("/tavi");
  env.AddFile("/tavi/tavi.tdf", data);
  const Settings settings;
  const ProgramPaths paths = DeriveProgramPaths("/tavi/tavi", "");
  LineBuffer line;
  DisplayCodeTables codes;
  try {
    LoadCodeTable(env, settings, paths, line, codes);
  } catch (const ProgramExit&) {
    return;
  }
  TextScreen screen(25);
  screen.PutText(0, 0, ScreenText(codes), codes);
  platform::CellGrid grid = screen.Grid();
  platform::CellGlyphs glyphs;
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.kColumns; ++column) {
      platform::Glyph g = glyphs.At(grid, row, column);
      if (g.width > 0 && IsControl(g.ch)) {
        Finding("a cell would reach the terminal as a control character",
                "row " + std::to_string(row) + " column " + std::to_string(column) + " code " +
                    std::to_string(screen.code(column, row)));
      }
    }
  }
}

}  // namespace tavi::fuzz
