#include "record/article_header.h"

#include <cstdio>

#include "logindex/records.h"
#include "screen/display_width.h"

namespace tavi {
namespace {

using logindex::ArticleRecord;

constexpr int kDisplayColumns = 80;

// The rewritten line stays one display line however long the status texts
// are set.
std::string DisplayLine(std::string line) {
  CutToWidth(line, 0, kDisplayColumns);
  return line;
}

}  // namespace

std::string StatusMark(uint16_t note_status, const Settings& settings) {
  // Only the three status bits choose a mark: bit 12 of the flag word
  // belongs to the responds-to number and marks nothing.
  const std::string* text = (note_status & ArticleRecord::kClosed)                ? &settings.closed
                            : (note_status & ArticleRecord::kAuthorizeWriteOnly) ? &settings.awonly
                            : (note_status & ArticleRecord::kImportant)          ? &settings.important
                                                                                  : nullptr;
  return text != nullptr ? " " + *text : std::string();
}

std::string BaseNoteHeaderLine(uint16_t response_count, uint16_t note_status,
                               const Settings& settings) {
  std::string line(kBaseNoteTag);
  if (response_count == 0) {
    line += "]";
  } else {
    char count[24];
    std::snprintf(count, sizeof count, "with%4uRes ]", static_cast<unsigned>(response_count));
    line += count;
  }
  return DisplayLine(line + StatusMark(note_status, settings));
}

std::string ResponseHeaderLine(uint16_t response, uint16_t response_count,
                               uint16_t note_status, const Settings& settings) {
  char numbers[24];
  std::snprintf(numbers, sizeof numbers, "%4u of%4u ]", static_cast<unsigned>(response),
                static_cast<unsigned>(response_count));
  return DisplayLine(std::string(kResponseTag) + numbers + StatusMark(note_status, settings));
}

}  // namespace tavi
