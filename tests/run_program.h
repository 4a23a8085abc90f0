// Runs the built tavi binary as a child process with a chosen environment and
// collects what it wrote and its exit code.
#ifndef TAVI_TESTS_RUN_PROGRAM_H_
#define TAVI_TESTS_RUN_PROGRAM_H_

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "testing/utf8_literal.h"

namespace tavi::testing {

using tavi::Utf8;

struct ProgramRun {
  std::string out;
  std::string err;
  int exit_code = -1;
};

inline std::string ReadAll(int fd) {
  std::string data;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) data.append(buffer, static_cast<size_t>(n));
  return data;
}

// Holds children back until they are all started, so that they run at the
// same moment: each waits for the gate's write end to close.
class StartGate {
 public:
  StartGate() {
    if (pipe2(fds_, O_CLOEXEC) != 0) fds_[0] = fds_[1] = -1;
  }
  ~StartGate() {
    Open();
    if (fds_[0] >= 0) close(fds_[0]);
  }
  // In a child: waits until the gate opens.
  void Wait() const {
    close(fds_[1]);
    char c;
    while (read(fds_[0], &c, 1) < 0 && errno == EINTR) {
    }
  }
  void Open() {
    if (fds_[1] >= 0) close(fds_[1]);
    fds_[1] = -1;
  }

 private:
  int fds_[2];
};

// What the child changes about itself before it starts the program.
struct ChildSetup {
  // Runs the program as this user, in the group of the same number, where
  // permissions bind (root passes every one); -1 keeps the caller's.
  int user = -1;
  // The most address space the program may take, in bytes; 0: no limit.
  uint64_t address_space = 0;
  // The program to run: the built tavi, or another copy (an installed one).
  std::string program = TAVI_BINARY;
};
// AddressSanitizer reserves terabytes of address space for its shadow
// memory as the program starts, so a program built with it (scripts/test
// --sanitize) cannot run under an address-space limit at all.
#ifdef __SANITIZE_ADDRESS__
inline constexpr bool kAddressSpaceCanBeLimited = false;
#else
inline constexpr bool kAddressSpaceCanBeLimited = true;
#endif
// The exit code of a child that could not make its setup (no right to change
// its user): the test cannot be made here.
inline constexpr int kChildSetupFailed = 125;
inline constexpr int kNobody = 65534;

struct StartedProgram {
  pid_t pid = -1;
  int out = -1;
  int err = -1;
};

// env: the child's whole environment (NAME=VALUE); stdin is /dev/null and the
// child has no controlling terminal. With a gate the program starts only when
// the gate opens.
inline StartedProgram StartProgram(const std::vector<std::string>& args,
                                   const std::vector<std::string>& env,
                                   const StartGate* gate = nullptr,
                                   const ChildSetup& setup = {}) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    setsid();  // no controlling terminal
    int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    if (setup.address_space != 0) {
      struct rlimit limit = {setup.address_space, setup.address_space};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(kChildSetupFailed);
    }
    if (setup.user >= 0 &&
        (setgroups(0, nullptr) != 0 || setgid(static_cast<gid_t>(setup.user)) != 0 ||
         setuid(static_cast<uid_t>(setup.user)) != 0)) {
      _exit(kChildSetupFailed);
    }
    std::vector<char*> argv{const_cast<char*>(setup.program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    if (gate != nullptr) gate->Wait();
    execve(setup.program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  return {pid, out[0], err[0]};
}

// Collects what a started program wrote and waits for its end.
inline ProgramRun FinishProgram(const StartedProgram& started) {
  ProgramRun run;
  if (started.pid < 0) return run;
  // The outputs are small; reading one after the other cannot dead-lock here.
  run.out = ReadAll(started.out);
  run.err = ReadAll(started.err);
  close(started.out);
  close(started.err);
  int status = 0;
  waitpid(started.pid, &status, 0);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

inline ProgramRun RunProgram(const std::vector<std::string>& args,
                             const std::vector<std::string>& env, const ChildSetup& setup = {}) {
  return FinishProgram(StartProgram(args, env, nullptr, setup));
}

// A fresh directory under the system's temporary directory, removed at the
// end. Most serve as a TAVIHOME, whose configuration names its paths in at
// most 72 bytes (the program says so when one is longer): $TAVI_TEST_HOMES,
// when set, is where they go while TMPDIR points at a deeper directory.
class TempDir {
 public:
  TempDir() {
    const char* homes = std::getenv("TAVI_TEST_HOMES");
    std::filesystem::path root =
        homes != nullptr && *homes != '\0' ? std::filesystem::path(homes) : std::filesystem::temp_directory_path();
    std::string pattern = (root / "tavi-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }
  void Write(const std::string& name, const std::string& content) const {
    std::ofstream(path_ + "/" + name, std::ios::binary) << content;
  }

 private:
  std::string path_;
};

}  // namespace tavi::testing

#endif  // TAVI_TESTS_RUN_PROGRAM_H_
