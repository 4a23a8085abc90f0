#include "screen/display_width.h"

#include <cstring>

#include "sjis/sjis.h"

namespace tavi {
namespace {

// The bytes that end the text; none of them is ever a trail byte.
bool EndsText(char b, bool end_mark_ends) {
  return b == '\0' || (b == '\x1a' && end_mark_ends) || b == '\n' || b == '\r';
}

}  // namespace

size_t CutToWidth(char* text, int column, int limit, bool end_mark_ends) {
  size_t i = 0;
  for (;;) {
    char b = text[i];
    if (b == '\0' || (b == '\x1a' && end_mark_ends) || b == '\n') {
      text[i] = '\0';
      return i + 1;
    }
    if (b == '\r') {
      text[i] = '\0';
      return text[i + 1] == '\n' ? i + 2 : i + 1;
    }
    if (b == '\t') {
      column = (column / 8 + 1) * 8;
      if (column >= limit) {
        text[i] = '\0';
        return i + 1;
      }
      ++i;
    } else if (sjis::IsLeadByte(b)) {
      if (column >= limit - 1) {
        text[i] = '\0';
        return i;
      }
      // A lead byte right before a line end is taken alone: as a trail byte
      // the line end would join the next line to this one, or leave the
      // byte read behind a CR to be cut from its trail.
      i += EndsText(text[i + 1], end_mark_ends) ? 1 : 2;
      column += 2;
    } else {
      if (column >= limit) {
        text[i] = '\0';
        return i;
      }
      ++i;
      column += 1;
    }
  }
}

size_t CutToWidth(std::string& text, int column, int limit, bool end_mark_ends) {
  size_t consumed = CutToWidth(text.data(), column, limit, end_mark_ends);
  text.resize(std::strlen(text.c_str()));
  return consumed;
}

void PadToWidth(std::string& text, int column, int limit) {
  size_t end = text.find('\0');
  if (end != std::string::npos) text.resize(end);
  for (char b : text) column = b == '\t' ? (column / 8 + 1) * 8 : column + 1;
  if (column < limit) text.append(static_cast<size_t>(limit - column), ' ');
}

}  // namespace tavi
