/*
 * Cuts the id and then the handle out of one header line, each shortened to its column limit; the
 * handle search starts where the id search stopped.
 */
#include "record/author_line.h"

#include "screen/display_width.h"
#include "sjis/sjis.h"

namespace tavi {
namespace {

constexpr int kIdColumns = 8;
constexpr int kHandleColumns = 17;

std::string CutTo(std::string_view text, int columns) {
  std::string cut(text);
  CutToWidth(cut, 0, columns);
  return cut;
}

}  // namespace

Author ParseAuthorLine(std::string_view line) {
  Author author;
  size_t handle_from = 0;
  size_t at = sjis::npos;
  // The order of the words decides, not their place in the line.
  for (std::string_view word : {"Author", "Sender", "From"}) {
    at = sjis::Find(line, word);
    if (at != sjis::npos) {
      at += word.size();
      break;
    }
  }
  if (at == sjis::npos) {
    // handle_from stays 0 here, so a line without an id can still give a handle.
    author.id = "********";
  } else {
    while (at < line.size() && (line[at] == ' ' || line[at] == ':')) ++at;
    // A space is never a Shift-JIS trail byte.
    size_t space = line.find(' ', at);
    author.id = CutTo(line.substr(at, space == std::string_view::npos ? space : space - at),
                      kIdColumns);
    // Without a space the search restarts at the id, so "From:(handle)" gives the id "(handle)"
    // and the handle "handle".
    handle_from = space == std::string_view::npos ? at : space + 1;
  }
  std::string_view rest = line.substr(handle_from);
  size_t open = sjis::FindChar(rest, '(');
  if (open == sjis::npos) {
    author.handle = "謎";
    return author;
  }
  std::string_view inside = rest.substr(open + 1);
  // Taking the last ")" keeps inner pairs: "(x (y) z)" gives "x (y) z".
  size_t close = sjis::FindLastChar(inside, ')');
  if (close != sjis::npos) inside = inside.substr(0, close);
  author.handle = CutTo(inside, kHandleColumns);
  return author;
}

}  // namespace tavi
