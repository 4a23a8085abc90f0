/*
 * Narrows the views' parts to those the record loaders take.
 */
#include "views/view_parts.h"

#include "screen/screen.h"

namespace tavi {

RecordParts RecordPartsOf(const ViewParts& parts) {
  Screen& screen = parts.screen;
  // The callback keeps a reference to the screen, which must outlive the result.
  return {screen.env,  screen.settings, parts.index, screen.line,
          parts.pager, parts.reading,   [&screen] { ShowReading(screen); }};
}

}  // namespace tavi
