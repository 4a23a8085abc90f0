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
  bool time = false;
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
      {"(year)", Formatted("%d", since_1900 < 100 ? since_1900 : t.year), true},
      {"(month)", Formatted("%d", t.month), true},
      {"(day)", Formatted("%d", t.day), true},
      {"(hour)", Formatted("%d", t.hour), true},
      {"(min)", Formatted("%.2d", t.minute), true},
      {"(sec)", Formatted("%.2d", t.second), true},
      {"(nl)", "\n"},
      {"(year2)", Formatted("%d", since_1900 >= 100 ? since_1900 - 100 : since_1900), true},
  }};
}

// One pass from the front: at each position the first variable of the
// table (of the time ones only, when asked) whose name starts there is
// replaced, and the scan goes on after the value.
std::string Replaced(std::string_view text, const TemplateValues& values, bool time_only) {
  std::array<Variable, 13> variables = Variables(values);
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    bool replaced = false;
    for (const Variable& v : variables) {
      if ((v.time || !time_only) && text.substr(i).starts_with(v.name)) {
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
  return out;
}

}  // namespace

std::string ExpandTimeVariables(std::string_view line, const platform::DateTime& now) {
  TemplateValues values;
  values.now = now;
  return Replaced(line, values, true);
}

std::string ExpandTemplate(std::string_view text, const TemplateValues& values) {
  std::string out = Replaced(text, values, false);
  // The last piece is a line only when it holds text.
  if (!out.empty() && out.back() != '\n') out += '\n';
  return out;
}

}  // namespace tavi
