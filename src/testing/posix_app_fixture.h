// An App over the real Env, in a fresh directory (see TestDirectoryRoot),
// with a FakeTerminal attached: for the writers, whose editor, formatter and
// encoder are real shell scripts working on real files. The net's files
// (pad, signature, rf file) are in log/, the edit and formatted files in
// tmp/. Header only: it may place the directory by the test binary's path.
#ifndef TAVI_TESTING_POSIX_APP_FIXTURE_H_
#define TAVI_TESTING_POSIX_APP_FIXTURE_H_

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "config/key_binding_parser.h"
#include "config/program_paths.h"
#include "platform/posix_env.h"
#include "screen/screen.h"
#include "startup/app.h"
#include "testing/fake_terminal.h"
#include "testing/test_directory_root.h"

namespace tavi {

class PosixAppFixture {
 public:
  explicit PosixAppFixture(int rows = 25) {
    std::random_device random;
    dir = TestDirectoryRoot() /
          ("tavi_app_" + std::to_string(random()) + std::to_string(random()));
    for (const char* sub : {"log", "tmp", "up"}) std::filesystem::create_directories(dir / sub);
    app.paths = DeriveProgramPaths(Path("tavi"), "");
    Settings& s = app.settings;
    SetDefaultBindings(s.bindings);
    s.netid = "net";
    s.logdir = Path("log/");
    s.tmpdir = Path("tmp/");
    s.updir = Path("up/");
    s.edit_file = Path("tmp/tavi.tmp");
    s.formatted_file = Path("tmp/tavi.fmt");
    s.padname = Path("log/netpad.");
    s.signname = Path("log/netsign.txt");
    s.rfname = Path("log/netrf.txt");
    s.quotname = Path("log/netquot.txt");
    s.memoname = Path("log/netmemo.txt");
    auto fake = std::make_unique<platform::FakeTerminal>(rows);
    terminal = fake.get();
    app.screen_state.terminal = std::move(fake);
    ReadLastRow(app.screen);
  }
  ~PosixAppFixture() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  PosixAppFixture(const PosixAppFixture&) = delete;
  PosixAppFixture& operator=(const PosixAppFixture&) = delete;

  // A path below the directory ("log/netpad."), as the program names it.
  std::string Path(std::string_view name) const { return (dir / std::string(name)).string(); }
  void Write(std::string_view name, std::string_view bytes) const {
    std::ofstream out(dir / std::string(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // The file's bytes, or nullopt when it does not exist.
  std::optional<std::string> Read(std::string_view name) const {
    std::ifstream in(dir / std::string(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }
  bool Exists(std::string_view name) const { return std::filesystem::exists(dir / std::string(name)); }
  // A shell script written under this name, as a command setting runs it:
  // "sh <path>", so that the file's path comes after it as $1.
  std::string Script(std::string_view name, std::string_view body) const {
    Write(name, body);
    return "sh " + Path(name);
  }

  // The texts a writer kept in tmp/: "tavi-YYYYMMDD-HHMMSS.txt" and its
  // "-N" forms, sorted.
  std::vector<std::string> KeptFiles() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir / "tmp")) {
      std::string name = e.path().filename().string();
      if (name.starts_with("tavi-") && name.ends_with(".txt")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // A row of the screen as the terminal shows it, in UTF-8.
  std::string Row(int row) {
    Present(app.screen);
    return terminal->Row(row);
  }
  // Whether any row shows the UTF-8 text.
  bool Shows(std::string_view utf8) {
    for (int row = 0; row <= app.screen_state.cells.last_row(); ++row) {
      if (Row(row).find(utf8) != std::string::npos) return true;
    }
    return false;
  }

  std::filesystem::path dir;
  platform::PosixEnv env;
  App app{env};
  platform::FakeTerminal* terminal = nullptr;
};

}  // namespace tavi

#endif  // TAVI_TESTING_POSIX_APP_FIXTURE_H_
