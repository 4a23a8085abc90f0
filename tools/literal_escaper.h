// Rewrites C++ source so that it means the same without -fexec-charset=CP932:
// every plain narrow string or character literal that holds non-ASCII text
// (or a \u escape) gets that text as octal escapes of its CP932 bytes, which
// are what g++ puts in the binary for it. u8, u, U and L literals, comments
// and everything else are copied unchanged. Used to build the fuzz targets
// with a compiler that has no such option.
#ifndef TAVI_TOOLS_LITERAL_ESCAPER_H_
#define TAVI_TOOLS_LITERAL_ESCAPER_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavi::tools {

// Converts UTF-8 text to CP932; nullopt when some character has no CP932 form.
using ToCp932 = std::function<std::optional<std::string>(std::string_view utf8)>;

struct EscapeResult {
  std::string text;   // the rewritten source
  std::string error;  // empty on success, else what could not be rewritten and where
};

EscapeResult EscapeNarrowLiterals(std::string_view source, const ToCp932& convert);

}  // namespace tavi::tools

#endif  // TAVI_TOOLS_LITERAL_ESCAPER_H_
