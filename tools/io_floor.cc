// tavi_io_floor: the I/O of a tavi run with no work of tavi's, in one
// process, for the benchmarks' floors.
//
//   tavi_io_floor [--read FILE]... [--copy FROM TO]...
//
// --read reads the file to its end in 120 KiB blocks (as the scan reads a
// log); --copy reads FROM and writes it to TO (created or emptied), then
// makes TO durable (fsync), as the export makes each file it writes.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<char> buffer(120 * 1024);

bool ReadAll(const char* path, int out) {
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  for (;;) {
    ssize_t n = read(fd, buffer.data(), buffer.size());
    if (n < 0) {
      close(fd);
      return false;
    }
    if (n == 0) break;
    if (out >= 0 && write(out, buffer.data(), static_cast<size_t>(n)) != n) {
      close(fd);
      return false;
    }
  }
  close(fd);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--read" && i + 1 < argc) {
      if (!ReadAll(argv[++i], -1)) return std::perror(argv[i]), 1;
    } else if (a == "--copy" && i + 2 < argc) {
      const char* from = argv[++i];
      const char* to = argv[++i];
      int out = open(to, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (out < 0 || !ReadAll(from, out) || fsync(out) != 0 || close(out) != 0) return std::perror(to), 1;
    } else {
      std::fprintf(stderr, "usage: tavi_io_floor [--read FILE]... [--copy FROM TO]...\n");
      return 2;
    }
  }
  return 0;
}
