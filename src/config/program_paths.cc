#include "config/program_paths.h"

#include "sjis/sjis.h"

namespace tavi {
namespace {

// Everything after the last "." of the file name replaced by `extension`; a
// name without "." gets it appended. (A "." in a directory name is not an
// extension: Linux directories such as ".local" have them.)
std::string WithExtension(std::string_view path, std::string_view extension) {
  size_t slash = sjis::FindLastChar(path, '/');
  size_t name_start = slash == sjis::npos ? 0 : slash + 1;
  size_t dot = sjis::FindLastChar(path.substr(name_start), '.');
  std::string base(dot == sjis::npos ? path : path.substr(0, name_start + dot));
  return base + std::string(extension);
}

}  // namespace

ProgramPaths DeriveProgramPaths(std::string_view program, std::string_view interpreter) {
  ProgramPaths paths;
  paths.program = std::string(program);
  paths.config_file = WithExtension(program, ".cfg");
  paths.help_file = WithExtension(program, ".hlp");
  size_t slash = sjis::FindLastChar(program, '/');
  paths.program_dir = slash == sjis::npos ? std::string() : std::string(program.substr(0, slash + 1));
  paths.interpreter = std::string(interpreter);
  return paths;
}

}  // namespace tavi
