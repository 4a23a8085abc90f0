// tavi_escape_literals: copies the program's sources for a compiler without
// -fexec-charset, every non-ASCII narrow literal turned into escapes of its
// CP932 bytes (see literal_escaper.h).
//
//   tavi_escape_literals SOURCE_DIR OUTPUT_DIR
//
// Every .cc and .h file under SOURCE_DIR is written to the same place under
// OUTPUT_DIR, only when its content changed (so a build redoes only what
// changed); sources that are gone are removed from OUTPUT_DIR.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/locale_codec.h"
#include "tools/literal_escaper.h"

namespace fs = std::filesystem;

namespace {

bool IsSource(const fs::path& p) { return p.extension() == ".cc" || p.extension() == ".h"; }

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WriteIfChanged(const fs::path& path, const std::string& text) {
  if (ReadFile(path) == text) return true;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tavi_escape_literals SOURCE_DIR OUTPUT_DIR\n");
    return 2;
  }
  const fs::path source = argv[1], output = argv[2];
  tavi::platform::LocaleCodec codec("UTF-8");
  if (codec.IsIdentity()) {
    std::fprintf(stderr, "tavi_escape_literals: no converter between UTF-8 and CP932\n");
    return 1;
  }
  // A character without a CP932 form would be dropped: it comes back different.
  tavi::tools::ToCp932 convert = [&](std::string_view utf8) -> std::optional<std::string> {
    std::string cp932 = codec.FromLocale(utf8);
    if (codec.ToLocale(cp932) != utf8) return std::nullopt;
    return cp932;
  };

  std::set<fs::path> written;
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(source, ec)) {
    if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
    fs::path relative = fs::relative(entry.path(), source);
    std::optional<std::string> text = ReadFile(entry.path());
    if (!text) {
      std::fprintf(stderr, "tavi_escape_literals: cannot read %s\n", entry.path().c_str());
      return 1;
    }
    tavi::tools::EscapeResult result = tavi::tools::EscapeNarrowLiterals(*text, convert);
    if (!result.error.empty()) {
      std::fprintf(stderr, "%s: %s\n", entry.path().c_str(), result.error.c_str());
      return 1;
    }
    if (!WriteIfChanged(output / relative, result.text)) {
      std::fprintf(stderr, "tavi_escape_literals: cannot write %s\n", (output / relative).c_str());
      return 1;
    }
    written.insert(output / relative);
  }
  if (ec) {
    std::fprintf(stderr, "tavi_escape_literals: cannot list %s\n", source.c_str());
    return 1;
  }
  std::vector<fs::path> stale;
  for (const auto& entry : fs::recursive_directory_iterator(output, ec)) {
    if (entry.is_regular_file() && IsSource(entry.path()) && !written.count(entry.path())) {
      stale.push_back(entry.path());
    }
  }
  for (const fs::path& p : stale) fs::remove(p);
  return 0;
}
