// The templates written around a quotation (`subtitle0` ... `subtitle3`):
// variables such as "(id)", "(board)" or "(hour)" replaced by the values of
// the article answered and the time of writing.
#ifndef TAVI_PAD_TEMPLATE_EXPANDER_H_
#define TAVI_PAD_TEMPLATE_EXPANDER_H_

#include <string>
#include <string_view>

#include "base/file_services.h"
#include "platform/packed_time.h"

namespace tavi {

struct TemplateValues {
  std::string_view handle;  // the author's handle (at most 17 columns)
  std::string_view id;      // the author's id (at most 8 columns)
  std::string_view board;   // the board's name
  unsigned note = 0;
  unsigned response = 0;        // 0 for a base note
  platform::DateTime now;       // the local time of writing
};

// The template with every variable replaced, as the lines to write: each
// line break ("(nl)") ends a line, and the text after the last one is a line
// of its own when it is not empty; an empty template gives nothing. The
// template is scanned once from the front, the values inserted are not
// scanned again, and a double-byte character is never taken apart. The
// result is not cut to the 255 bytes of a line: nothing of it is lost.
std::string ExpandTemplate(std::string_view text, const TemplateValues& values);

// A line with only the time variables replaced ("(year)", "(month)",
// "(day)", "(hour)", "(min)", "(sec)", "(year2)"), as the signature's lines
// are; every other text, "(nl)" and the article's variables included, stays.
std::string ExpandTimeVariables(std::string_view line, const platform::DateTime& now);

}  // namespace tavi

#endif  // TAVI_PAD_TEMPLATE_EXPANDER_H_
