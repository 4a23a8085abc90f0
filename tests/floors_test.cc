// The floors of src/ held by the build: every folder uses only the folders
// below it, in the order of the README's layout table (top floor first).
// A unit test may also use the test doubles of src/testing/, which may use
// anything; the program's own files never do. A file that breaks the order
// fails this test with one line naming the file, the include and the floors.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "run_program.h"

namespace tavi::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTesting = "testing";

// The height of each floor, 0 the ground, from the README's chain of
// floors in its section "## Layout" (the indented lines holding "->"):
// "platform/, sjis/ -> base/ -> ... -> startup/  (testing/ above them all)".
// Folders parted by commas share a floor; the remark in brackets is no floor.
std::map<std::string, size_t> FloorHeights(const fs::path& readme) {
  std::ifstream in(readme);
  std::string chain;
  bool in_layout = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("## ")) in_layout = line == "## Layout";
    if (in_layout && line.starts_with("    ") && line.find("->") != std::string::npos) {
      chain += line.substr(0, line.find('(')) + " ";
    }
  }
  std::map<std::string, size_t> height;
  size_t floor = 0;
  for (size_t at = 0; at < chain.size(); ++floor) {
    size_t arrow = std::min(chain.find("->", at), chain.size());
    std::string group = chain.substr(at, arrow - at);
    for (size_t i = 0; i < group.size();) {
      size_t begin = group.find_first_not_of(" ,", i);
      if (begin == std::string::npos) break;
      size_t stop = std::min(group.find_first_of(" ,", begin), group.size());
      std::string folder = group.substr(begin, stop - begin);
      if (folder.ends_with('/')) folder.pop_back();
      height[folder] = floor;
      i = stop;
    }
    at = arrow + 2;
  }
  return height;
}

// The folder a quoted include names ("views/x.h" -> "views"), or "".
std::string IncludedFolder(std::string_view line) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string_view::npos || line[i] != '#') return "";
  i = line.find_first_not_of(" \t", i + 1);
  constexpr std::string_view kInclude = "include";
  if (i == std::string_view::npos || line.substr(i, kInclude.size()) != kInclude) return "";
  i = line.find_first_not_of(" \t", i + kInclude.size());
  if (i == std::string_view::npos || line[i] != '"') return "";
  size_t slash = line.find('/', i + 1);
  size_t quote = line.find('"', i + 1);
  if (slash == std::string_view::npos || slash > quote) return "";
  return std::string(line.substr(i + 1, slash - i - 1));
}

// One line per include of src/ that runs up the floors of the README under
// `root`, or reaches the test doubles from the program's own code.
std::vector<std::string> FloorViolations(const fs::path& root) {
  std::vector<std::string> found;
  std::map<std::string, size_t> height = FloorHeights(root / "README.md");
  if (height.empty()) return {"README.md's layout names no chain of floors"};

  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
    std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cc")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& path : files) {
    fs::path relative = path.lexically_relative(root);
    std::string folder = (*std::next(relative.begin())).string();
    if (folder == kTesting) continue;
    const std::string name = relative.generic_string();
    auto own = height.find(folder);
    if (own == height.end()) {
      found.push_back(name + ": src/" + folder + "/ is no floor of README.md");
      continue;
    }
    const bool unit_test = name.ends_with("_test.cc");
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
      std::string used = IncludedFolder(line);
      if (used.empty() || used == folder) continue;
      std::string include = line.substr(line.find('"') + 1);
      include = include.substr(0, include.find('"'));
      if (used == kTesting) {
        if (!unit_test) found.push_back(name + " includes " + include + ": only tests use testing/");
        continue;
      }
      auto other = height.find(used);
      if (other == height.end()) {
        found.push_back(name + " includes " + include + ": " + used + "/ is no floor of README.md");
      } else if (other->second > own->second) {
        found.push_back(name + " includes " + include + ": " + folder + "/ is below " + used + "/");
      }
    }
  }
  return found;
}

TEST(FloorsTest, TheSourceTreeKeepsTheFloorsOfTheReadme) {
  std::map<std::string, size_t> height = FloorHeights(fs::path(TAVI_SOURCE_DIR) / "README.md");
  ASSERT_EQ(height.count("startup"), 1u);
  EXPECT_EQ(height["startup"], 12u);
  EXPECT_EQ(height["platform"], 0u);
  EXPECT_EQ(height["sjis"], 0u);
  EXPECT_EQ(height["record"] + 1, height["views"]);
  std::string lines;
  for (const std::string& v : FloorViolations(TAVI_SOURCE_DIR)) lines += v + "\n";
  EXPECT_EQ(lines, "");
}

// A small tree of three floors, two folders on the ground, a file planted in it, and what the check says.
TEST(FloorsTest, AnIncludeThatRunsUpIsNamedWithItsFloors) {
  struct Case {
    const char* name;
    std::string file, text;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"down and level", "src/views/a.cc", "#include \"views/a.h\"\n#include \"pad/b.h\"\n#include <vector>\n", {}},
      {"up", "src/pad/x.cc", "#include \"pad/x.h\"\n  #  include \"views/y.h\"\n",
       {"src/pad/x.cc includes views/y.h: pad/ is below views/"}},
      {"up from a header", "src/base/x.h", "#include \"pad/z.h\"\n",
       {"src/base/x.h includes pad/z.h: base/ is below pad/"}},
      {"on one floor", "src/sjis/s.h", "#include \"base/x.h\"\n", {}},
      {"a test uses the doubles", "src/base/x_test.cc", "#include \"testing/memory_env.h\"\n", {}},
      {"the program uses the doubles", "src/views/y.cc", "#include \"testing/memory_env.h\"\n",
       {"src/views/y.cc includes testing/memory_env.h: only tests use testing/"}},
      {"a test runs up", "src/base/x_test.cc", "#include \"views/a.h\"\n",
       {"src/base/x_test.cc includes views/a.h: base/ is below views/"}},
      {"the doubles use anything", "src/testing/f.h", "#include \"views/a.h\"\n", {}},
      {"an unknown floor", "src/pad/x.cc", "#include \"extra/q.h\"\n",
       {"src/pad/x.cc includes extra/q.h: extra/ is no floor of README.md"}},
      {"a chain outside the layout", "src/views/a.cc", "#include \"late/l.h\"\n",
       {"src/views/a.cc includes late/l.h: late/ is no floor of README.md"}},
      {"a folder without a floor", "src/extra/q.cc", "#include \"base/x.h\"\n",
       {"src/extra/q.cc: src/extra/ is no floor of README.md"}},
      {"not an include", "src/base/y.cc", "// #include \"views/a.h\"\nauto s = \"#include \\\"views/a.h\\\"\";\n", {}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write("README.md",
              "# x\n\n    views/ -> late/\n\n## Layout\n\nIncludes run one way:\n\n"
              "    base/, sjis/ -> pad/\n      -> views/  (testing/ above them all)\n\n"
              "## After\n\n    late/ -> base/\n");
    fs::path file = fs::path(dir.path()) / c.file;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << c.text;
    EXPECT_EQ(FloorViolations(dir.path()), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace tavi::testing
