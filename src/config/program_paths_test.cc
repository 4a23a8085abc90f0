#include "config/program_paths.h"

#include <gtest/gtest.h>

namespace tavi {
namespace {

TEST(ProgramPathsTest, DerivedFromTheProgramPath) {
  ProgramPaths p = DeriveProgramPaths("/home/u/.local/bin/tavi", "/bin/bash");
  EXPECT_EQ(p.config_file, "/home/u/.local/bin/tavi.cfg");
  EXPECT_EQ(p.help_file, "/home/u/.local/bin/tavi.hlp");
  EXPECT_EQ(p.program_dir, "/home/u/.local/bin/");
  EXPECT_EQ(p.interpreter, "/bin/bash");
  ProgramPaths dos = DeriveProgramPaths("/opt/TAVI.EXE", "");
  EXPECT_EQ(dos.config_file, "/opt/TAVI.cfg");  // case kept: Linux names are case-sensitive
  EXPECT_EQ(DeriveProgramPaths("tavi", "").program_dir, "");
}

}  // namespace
}  // namespace tavi
