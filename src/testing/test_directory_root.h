// Where a test that runs real programs on real files makes its directory:
// under $TMPDIR when it is set (the CI points it at a directory whose path
// is longer than 255 bytes, so that no command or path the program composes
// may be cut), else beside the test binary rather than in /tmp, which may
// forbid running scripts.
#ifndef TAVI_TESTING_TEST_DIRECTORY_ROOT_H_
#define TAVI_TESTING_TEST_DIRECTORY_ROOT_H_

#include <cstdlib>
#include <filesystem>

namespace tavi {

inline std::filesystem::path TestDirectoryRoot() {
  const char* tmpdir = std::getenv("TMPDIR");
  if (tmpdir != nullptr && *tmpdir != '\0') return tmpdir;
  return std::filesystem::path(TAVI_BINARY).parent_path();
}

}  // namespace tavi

#endif  // TAVI_TESTING_TEST_DIRECTORY_ROOT_H_
