#include "platform/append_on_stop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace tavi::platform {
namespace {

class AppendOnStopTest : public ::testing::Test {
 protected:
  AppendOnStopTest() {
    std::random_device random;
    dir_ = std::filesystem::path(TAVI_BINARY).parent_path() / ("tavi_stop_" + std::to_string(random()));
    std::filesystem::create_directories(dir_);
  }
  ~AppendOnStopTest() override {
    CancelAppendOnStop();
    std::filesystem::remove_all(dir_);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  void Write(const char* name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string Read(const char* name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }

  std::filesystem::path dir_;
};

// The request is carried out once, onto the file as it was when asked.
TEST_F(AppendOnStopTest, AppendsOnlyToTheFileAsItWasLeft) {
  Write("pad", "record\r\n");
  RequestAppendOnStop(Path("pad"), ".\r\n", 8);
  AppendOnStop();
  EXPECT_EQ(Read("pad"), "record\r\n.\r\n");
  AppendOnStop();  // carried out already
  EXPECT_EQ(Read("pad"), "record\r\n.\r\n");

  RequestAppendOnStop(Path("pad"), ".\r\n", 8);  // the file has grown since
  AppendOnStop();
  EXPECT_EQ(Read("pad"), "record\r\n.\r\n");

  RequestAppendOnStop(Path("pad"), ".\r\n", 11);
  CancelAppendOnStop();
  AppendOnStop();
  EXPECT_EQ(Read("pad"), "record\r\n.\r\n");
}

// A file that is gone is not made again, and a link is not followed.
TEST_F(AppendOnStopTest, NeitherCreatesNorFollowsALink) {
  RequestAppendOnStop(Path("gone"), ".\r\n", 0);
  AppendOnStop();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "gone"));
  Write("target", "x");
  std::filesystem::create_symlink(dir_ / "target", dir_ / "link");
  RequestAppendOnStop(Path("link"), ".\r\n", 1);
  AppendOnStop();
  EXPECT_EQ(Read("target"), "x");
}

}  // namespace
}  // namespace tavi::platform
