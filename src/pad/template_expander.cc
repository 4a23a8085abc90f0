#include "pad/template_expander.h"

#include <array>
#include <cstdio>

#include "sjis/sjis.h"

namespace tavi {
namespace {

std::string Formatted(const char* format, int value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

struct Variable {
  std::string_view name;
  std::string value;
};

// The variables in the order they are tried at each position.
std::array<Variable, 13> Variables(const TemplateValues& v) {
  const platform::DateTime& t = v.now;
  int since_1900 = t.year - 1900;
  return {{
      {"(handle)", std::string(v.handle)},
      {"(id)", std::string(v.id)},
      {"(board)", std::string(v.board)},
      {"(note)", std::to_string(v.note)},
      {"(res)", std::to_string(v.response)},
      // Two digits in the years before 2000, all four from then on.
      {"(year)", Formatted("%d", since_1900 < 100 ? since_1900 : t.year)},
      {"(month)", Formatted("%d", t.month)},
      {"(day)", Formatted("%d", t.day)},
      {"(hour)", Formatted("%d", t.hour)},
      {"(min)", Formatted("%.2d", t.minute)},
      {"(sec)", Formatted("%.2d", t.second)},
      {"(nl)", "\n"},
      {"(year2)", Formatted("%d", since_1900 >= 100 ? since_1900 - 100 : since_1900)},
  }};
}

}  // namespace

std::string ExpandTemplate(std::string_view text, const TemplateValues& values) {
  std::array<Variable, 13> variables = Variables(values);
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    bool replaced = false;
    for (const Variable& v : variables) {
      if (text.substr(i).starts_with(v.name)) {
        out += v.value;
        i += v.name.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) {
      size_t n = sjis::CharLength(text, i);
      out.append(text, i, n);
      i += n;
    }
  }
  // The last piece is a line only when it holds text.
  if (!out.empty() && out.back() != '\n') out += '\n';
  return out;
}

void WriteTemplate(File& out, std::string_view text, const TemplateValues& values) {
  std::string lines = ExpandTemplate(text, values);
  WriteBlock(lines.data(), 1, lines.size(), out);
}

}  // namespace tavi
