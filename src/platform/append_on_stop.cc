#include "platform/append_on_stop.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

namespace tavi::platform {
namespace {

// A signal handler can reach nothing else, so this one request is global.
// `armed` is cleared while the rest changes, so that a handler running in
// between finds no request rather than half of one.
struct StopRequest {
  volatile sig_atomic_t armed = 0;
  char path[PATH_MAX] = {};
  char bytes[16] = {};
  size_t length = 0;
  off_t size = 0;
};
StopRequest g_request;

}  // namespace

void RequestAppendOnStop(std::string_view native_path, std::string_view bytes, uint64_t size) {
  g_request.armed = 0;
  // The fences keep the compiler from moving the request's stores across
  // the flag: a handler sees the old request disarmed, or the new one whole.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (native_path.empty() || native_path.size() >= sizeof g_request.path ||
      bytes.size() > sizeof g_request.bytes) {
    return;
  }
  std::memcpy(g_request.path, native_path.data(), native_path.size());
  g_request.path[native_path.size()] = '\0';
  std::memcpy(g_request.bytes, bytes.data(), bytes.size());
  g_request.length = bytes.size();
  g_request.size = static_cast<off_t>(size);
  std::atomic_signal_fence(std::memory_order_release);
  g_request.armed = 1;
}

void CancelAppendOnStop() { g_request.armed = 0; }

void AppendOnStop() {
  if (!g_request.armed) return;
  g_request.armed = 0;
  std::atomic_signal_fence(std::memory_order_acquire);
  int fd = open(g_request.path, O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == g_request.size) {
    if (write(fd, g_request.bytes, g_request.length) == static_cast<ssize_t>(g_request.length)) {
      fsync(fd);
    }
  }
  close(fd);
}

}  // namespace tavi::platform
