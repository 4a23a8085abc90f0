#include "record/pager_text.h"

#include <algorithm>

namespace tavi {

PagerText::PagerText(const RecordParts& parts, File log,
                     std::function<bool(std::string_view)> ends_text)
    : buffer_(parts.pager), line_(parts.line), log_(std::move(log)),
      ends_text_(std::move(ends_text)) {
  options_.presscode = parts.settings.presscode;
  options_.show_reading = parts.show_reading;
  // A block the text ends inside is cut where the text ends.
  options_.ends_article = [this](std::string_view earlier, std::string_view) {
    return ends_text_(earlier);
  };
  buffer_.header_lines = 0;
  buffer_.total_lines = 0;
  buffer_.block = EncodedBlock{};
}

bool PagerText::Read() {
  // The line goes on with the one read before only where that one is the
  // line stored last.
  continued_ = stored_read_ ? cut_ : LineContinuation::kNone;
  stored_read_ = false;
  return ReadDisplayLine(log_, line_, buffer_.block, options_, &cut_);
}

bool PagerText::Fits(int k) {
  if (k < buffer_.capacity) return true;
  buffer_.SetLine(buffer_.capacity - 1, kOutOfBuffer);
  lines_ = buffer_.capacity;
  return false;
}

void PagerText::Store(int k, std::string_view text) {
  const bool as_read = text.data() == line_.view().data();
  buffer_.SetLine(k, text, as_read && k == lines_ ? continued_ : LineContinuation::kNone);
  stored_read_ = as_read;
  lines_ = k + 1;
}

void PagerText::Finish() {
  buffer_.total_lines = lines_;
  buffer_.header_lines = std::min(buffer_.header_lines, lines_);
}

}  // namespace tavi
