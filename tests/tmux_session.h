// Runs the built tavi in a real terminal: a detached tmux session on a
// socket of its own (TERM=xterm-256color, C.UTF-8), keys sent with
// send-keys, the screen read with capture-pane. For end-to-end tests.
#ifndef TAVI_TESTS_TMUX_SESSION_H_
#define TAVI_TESTS_TMUX_SESSION_H_

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tavi::testing {

// Quotes a word for sh.
inline std::string ShellQuote(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The standard output of a shell command.
inline std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

class TmuxSession {
 public:
  // A session of columns x rows; `dir` holds the exit-code file.
  TmuxSession(int columns, int rows, std::string dir)
      : columns_(columns), rows_(rows), dir_(std::move(dir)) {
    static std::atomic<int> counter{0};
    socket_ = "tavi-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  }
  ~TmuxSession() {
    Tmux("kill-server >/dev/null 2>&1");
    // The server may leave its socket behind.
    const char* dir = std::getenv("TMUX_TMPDIR");
    std::string socket_dir = std::string(dir && *dir ? dir : "/tmp") + "/tmux-" + std::to_string(getuid());
    std::error_code ignored;
    std::filesystem::remove(socket_dir + "/" + socket_, ignored);
  }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  static bool Available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

  // Starts `argv` (the program and its arguments) with the extra environment
  // entries. A line "before" is printed first, so that a test can see the
  // user's screen come back; after the program "exit=N" is printed and the
  // pane stays open.
  void Start(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    std::string program = "env TERM=xterm-256color LC_ALL=C.UTF-8";
    for (const auto& e : env) program += " " + ShellQuote(e);
    for (const auto& a : argv) program += " " + ShellQuote(a);
    // tmux may hand the pane its size only after the command has started.
    std::string size = std::to_string(rows_) + " " + std::to_string(columns_);
    std::string wait_size = "i=0; while [ \"$(stty size)\" != '" + size +
                            "' ] && [ $i -lt 100 ]; do sleep 0.02; i=$((i+1)); done; ";
    std::string script = wait_size + "printf 'before\\n'; " + program + "; code=$?; echo $code > " +
                         ShellQuote(ExitFile()) + "; echo exit=$code; exec sleep 600";
    // The program runs in the test's own directory: a net with no idxdir
    // keeps its index and lock file there, not wherever the tests were started.
    Tmux("-f /dev/null new-session -d -c " + ShellQuote(dir_) + " -x " + std::to_string(columns_) + " -y " +
         std::to_string(rows_) + " " + ShellQuote("sh -c " + ShellQuote(script)));
  }

  void SendKeys(const std::string& keys) { Tmux("send-keys -t 0 " + keys); }
  // Resizes the window, as a user drags the terminal's corner.
  void Resize(int columns, int rows) {
    Tmux("resize-window -t 0 -x " + std::to_string(columns) + " -y " + std::to_string(rows));
  }

  // The visible screen as UTF-8 lines; with_attributes keeps the SGR
  // sequences (capture-pane -e).
  std::vector<std::string> Screen(bool with_attributes = false) {
    std::string text = CommandOutput(TmuxCommand(std::string("capture-pane -p") +
                                                 (with_attributes ? " -e" : "") + " -t 0"));
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::string ScreenText() {
    std::string all;
    for (const auto& line : Screen()) all += line + "\n";
    return all;
  }

  // A tmux format of the pane ("#{cursor_flag}", "#{alternate_on}" ...).
  std::string Format(const std::string& format) {
    std::string out = CommandOutput(TmuxCommand("display-message -p -t 0 " + ShellQuote(format)));
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }

  // Waits (up to 10 s) until the screen contains `text` and has stopped
  // changing (the program may still be drawing).
  bool WaitFor(const std::string& text) {
    std::string last;
    for (int i = 0; i < 200; ++i) {
      std::string now = ScreenText();
      if (now.find(text) != std::string::npos && now == last) return true;
      last = now;
      usleep(50 * 1000);
    }
    return false;
  }

  // Waits (up to 10 s) for the program to end and gives its exit code.
  std::optional<int> WaitForExit() {
    for (int i = 0; i < 200; ++i) {
      std::ifstream in(ExitFile());
      int code;
      if (in >> code) return code;
      usleep(50 * 1000);
    }
    return std::nullopt;
  }

 private:
  std::string ExitFile() const { return dir_ + "/exit-code"; }
  std::string TmuxCommand(const std::string& args) const {
    return "LC_ALL=C.UTF-8 tmux -u -L " + socket_ + " " + args;
  }
  void Tmux(const std::string& args) const {
    if (std::system(TmuxCommand(args).c_str()) != 0) {
      // kill-server on a finished server fails harmlessly; others show in
      // the test's expectations.
    }
  }

  int columns_, rows_;
  std::string dir_;
  std::string socket_;
};

// Index of the first screen line containing `text`, or -1.
inline int LineOf(const std::vector<std::string>& lines, const std::string& text) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
  return -1;
}

// The first screen line shown in reverse, or -1.
inline int ReversedLine(TmuxSession& tmux) {
  std::vector<std::string> styled = tmux.Screen(true);
  for (size_t i = 0; i < styled.size(); ++i)
    if (styled[i].find("\x1b[7m") != std::string::npos) return static_cast<int>(i);
  return -1;
}

inline bool WaitForReversedLine(TmuxSession& tmux, int line) {
  for (int i = 0; i < 200; ++i) {
    if (ReversedLine(tmux) == line) return true;
    usleep(20 * 1000);
  }
  return false;
}

// The screen lines of the list area: the text from column 3 of each row
// between the frame's borders.
inline std::vector<std::string> ListRows(TmuxSession& tmux) {
  std::vector<std::string> rows;
  const std::string border = "\xE2\x94\x82 ";
  std::vector<std::string> lines = tmux.Screen();
  for (size_t i = 2; i + 1 < lines.size(); ++i) {
    size_t at = lines[i].find(border);
    rows.push_back(at == std::string::npos ? "" : lines[i].substr(at + border.size()));
  }
  return rows;
}

// Waits (up to 5 s) until the screen is no longer `before`.
inline bool WaitForChange(TmuxSession& tmux, const std::string& before) {
  for (int i = 0; i < 100; ++i) {
    if (tmux.ScreenText() != before) return true;
    usleep(50 * 1000);
  }
  return false;
}

// One key, and a pause for the program to take it: it discards keys typed
// ahead of the one it reads.
inline void Key(TmuxSession& tmux, const std::string& key) {
  tmux.SendKeys(key);
  usleep(150 * 1000);
}

// One key, and a wait (up to 5 s) until the screen, attributes included, has
// changed and stopped changing: the program has taken the key and drawn
// what it does. For keys that change the screen.
inline bool KeyChangingScreen(TmuxSession& tmux, const std::string& key) {
  const std::vector<std::string> before = tmux.Screen(true);
  tmux.SendKeys(key);
  std::vector<std::string> last = before;
  for (int i = 0; i < 250; ++i) {
    usleep(20 * 1000);
    std::vector<std::string> now = tmux.Screen(true);
    if (now != before && now == last) return true;
    last = std::move(now);
  }
  return false;
}

}  // namespace tavi::testing

#endif  // TAVI_TESTS_TMUX_SESSION_H_
