#include "base/file_services.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/held_files_env.h"
#include "platform/posix_env.h"
#include "testing/counting_env.h"
#include "testing/exit_message.h"
#include "testing/memory_env.h"

namespace tavi {
namespace {

std::vector<std::string> ReadAllLines(platform::MemoryEnv& env, std::string_view path) {
  File file = OpenFile(env, path, "rt");
  // One buffer serves the whole file, so each line is copied out before the next read overwrites
  // it.
  LineBuffer line;
  std::vector<std::string> lines;
  while (ReadLine(file, line)) lines.emplace_back(line.view());
  return lines;
}

// With 254 a's the kanji would straddle the limit of 255, so the line keeps 254 bytes; with 253 it
// ends exactly at 255 and stays whole.
TEST(ReadLineTest, CutsLongLinesAtCharacterBoundaries) {
  std::string kanji = "\x88\x9F";  // a double-byte character
  struct Case {
    std::string name, content;
    std::vector<std::string> lines;
  } cases[] = {
      {"300 single bytes", std::string(300, 'a') + "\nnext\n", {std::string(255, 'a'), "next"}},
      {"255th byte is a lead byte", std::string(254, 'a') + kanji + "zz\nnext",
       {std::string(254, 'a'), "next"}},
      {"double-byte ending at 255", std::string(253, 'a') + kanji + "\nnext",
       {std::string(253, 'a') + kanji, "next"}},
      {"exactly 255 then LF", std::string(255, 'b') + "\n", {std::string(255, 'b')}},
      {"last line without LF", "one\ntwo", {"one", "two"}},
      {"CR LF and a bare CR", "a\r\nb\rc\r\n", {"a", "b\rc"}},
      {"1Ah ends the text", "a\nb\x1A" "c\nd\n", {"a", "b"}},
      {"empty lines", "\n\nx\n", {"", "", "x"}},
      {"empty file", "", {}},
  };
  for (const auto& c : cases) {
    platform::MemoryEnv env;
    env.AddFile("/f", c.content);
    EXPECT_EQ(ReadAllLines(env, "/f"), c.lines) << c.name;
    // The same bytes held in memory read the same, and again after a seek
    // back to the start.
    File bytes = File::OverBytes(c.content, true);
    LineBuffer line;
    for (int pass = 0; pass < 2; ++pass) {
      std::vector<std::string> lines;
      while (ReadLine(bytes, line)) lines.emplace_back(line.view());
      EXPECT_EQ(lines, c.lines) << c.name << " in memory, pass " << pass;
      // In the 1Ah case the first pass leaves the file marked as ended; the second pass gets lines
      // again because Seek clears that mark.
      ASSERT_TRUE(bytes.Seek(0));
    }
  }
}

TEST(FileTest, OffsetsAreTrueByteOffsetsInTextMode) {
  platform::MemoryEnv env;
  env.AddFile("/log", "ab\r\ncd\r\n" + std::string(100000, 'x') + "\r\nlast\r\n");
  File file = OpenFile(env, "/log", "rt");
  LineBuffer line;
  std::vector<uint64_t> starts;
  for (uint64_t at = file.Tell(); ReadLine(file, line); at = file.Tell()) starts.push_back(at);
  // The first two lines take 4 bytes each with their CR LF. The third starts at 8 and takes
  // 100002, so the last starts at 100010, although the buffer kept just 255 of those bytes.
  EXPECT_EQ(starts, (std::vector<uint64_t>{0, 4, 8, 100010}));
  ASSERT_TRUE(file.Seek(4));
  ASSERT_TRUE(ReadLine(file, line));
  EXPECT_EQ(line.view(), "cd");
  char bytes[3];
  ASSERT_TRUE(file.Seek(0));
  ReadBlock(bytes, 1, 3, file);
  EXPECT_EQ(std::string(bytes, 3), "ab\n");
}

// Blocks of every size in binary mode, small ones through the buffer and
// large ones past it, give the file's bytes in order and true offsets.
TEST(FileTest, BinaryBlocksOfAnySizeReadTheFileInOrder) {
  std::string content(300000, '\0');
  // As a char, i * 7 repeats every 256 bytes. The i / 251 term breaks that, so data shifted by a
  // whole 64 KiB buffer would not compare equal.
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 + i / 251);
  platform::MemoryEnv env;
  env.AddFile("/data", content);
  File file = OpenFile(env, "/data", "rb");
  std::string got;
  // The second read takes the 65526 bytes left in the buffer and gets the other 84474 directly.
  // The sizes add up to 310014, so the last read comes back short, with 79986 bytes.
  for (size_t want : {10u, 150000u, 3u, 70000u, 1u, 90000u}) {
    std::string block(want, '\0');
    size_t n = file.Read(block.data(), want);
    got.append(block, 0, n);
    EXPECT_EQ(file.Tell(), got.size());
  }
  EXPECT_EQ(got, content.substr(0, got.size()));
  EXPECT_EQ(got.size(), content.size());
}

// A seek to a byte the window holds moves the position there: nothing is
// read again. One past it reads as before; text mode forgets its end marker.
TEST(FileTest, ASeekInsideTheWindowMovesThePosition) {
  std::string content(200000, '\0');
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>('a' + i % 26);
  platform::MemoryEnv memory;
  memory.AddFile("/data", content);
  memory.AddFile("/text", "ab\x1a" "cd");
  platform::CountingEnv env(memory);
  File file = OpenFile(env, "/data", "rb");
  char bytes[4];
  ReadBlock(bytes, 1, 4, file);
  ASSERT_EQ(env.reads, 1);
  for (uint64_t at : {uint64_t{5000}, uint64_t{0}, uint64_t{65535}, uint64_t{4}, uint64_t{65536}}) {
    ASSERT_TRUE(file.Seek(at));
    EXPECT_EQ(file.Tell(), at);
    size_t n = file.Read(bytes, 1);
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(bytes[0], content[at]) << at;
  }
  EXPECT_EQ(env.seeks, 0);
  EXPECT_EQ(env.reads, 2);  // the byte at 65536 was the first past the window
  ASSERT_TRUE(file.Seek(150000));
  EXPECT_EQ(env.seeks, 1);
  ReadBlock(bytes, 1, 4, file);
  EXPECT_EQ(std::string(bytes, 4), content.substr(150000, 4));

  File text = OpenFile(env, "/text", "rt");
  EXPECT_EQ(text.Read(bytes, 4), 2u);  // the 1Ah ends the text
  ASSERT_TRUE(text.Seek(1));
  EXPECT_EQ(text.Read(bytes, 4), 1u);
  EXPECT_EQ(bytes[0], 'b');
}

// Peek shows what is next without taking it, as much as is asked unless the
// file ends first; Skip takes it. A file read in text mode shows nothing.
TEST(FileTest, PeekAndSkip) {
  platform::MemoryEnv env;
  std::string content = std::string(70000, 'x') + "tail";
  env.AddFile("/data", content);
  File file = OpenFile(env, "/data", "rb");
  ASSERT_TRUE(file.Seek(65530));
  std::string_view seen = file.Peek(10);
  ASSERT_GE(seen.size(), 10u);
  EXPECT_EQ(seen.substr(0, 10), content.substr(65530, 10));
  EXPECT_EQ(file.Tell(), 65530u);
  file.Skip(4466);
  EXPECT_EQ(file.Tell(), 69996u);
  EXPECT_EQ(file.Peek(100), "xxxxtail");
  file.Skip(100);
  EXPECT_EQ(file.Tell(), content.size());
  EXPECT_EQ(file.Peek(1), "");
  File text = OpenFile(env, "/data", "rt");
  EXPECT_EQ(text.Peek(1), "");
}

// A file opened for reading through a HeldFilesEnv is read from disk once,
// whole, and every open reads it in place; one past the budget, or opened
// for writing, is opened as usual.
TEST(HeldFilesEnvTest, EachFileIsReadOnceAndOpenedAgainInMemory) {
  platform::MemoryEnv memory;
  std::string log(100000, '\0');
  for (size_t i = 0; i < log.size(); ++i) log[i] = static_cast<char>(i % 251);
  memory.AddFile("/log/a.log", log);
  memory.AddFile("/log/big.log", std::string(50000, 'b'));
  platform::CountingEnv counting(memory);
  HeldFilesEnv env(counting, 120000);
  for (uint64_t at : {uint64_t{99990}, uint64_t{0}, uint64_t{70000}}) {
    File file = OpenFile(env, "/log/a.log", "rb");
    ASSERT_TRUE(file.Seek(at));
    std::string bytes(20, '\0');
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    EXPECT_EQ(bytes, log.substr(at, 20)) << at;
    EXPECT_EQ(file.Tell(), at + bytes.size());
    EXPECT_EQ(file.Size(), log.size());
  }
  EXPECT_EQ(counting.opens, 1);
  EXPECT_EQ(counting.reads, 1);
  EXPECT_EQ(env.held_bytes(), log.size());
  // Past its end as past the end of any file: the seek is taken, nothing read.
  File past = OpenFile(env, "/log/a.log", "rb");
  EXPECT_TRUE(past.Seek(log.size() + 10));
  char byte;
  EXPECT_EQ(past.Read(&byte, 1), 0u);
  // Past the budget: read from disk at every open.
  for (int i = 0; i < 2; ++i) {
    File big = OpenFile(env, "/log/big.log", "rb");
    char b;
    ReadBlock(&b, 1, 1, big);
    EXPECT_EQ(b, 'b');
  }
  EXPECT_EQ(counting.opens, 3);
  File out = OpenFile(env, "/log/a.log", "ab");
  EXPECT_TRUE(out.Write("more"));
  EXPECT_EQ(memory.FileContent("/log/a.log")->size(), log.size() + 4);
}

TEST(FileTest, WritesConvertLineEndsInTextModeOnly) {
  platform::MemoryEnv env;
  {
    File text = OpenFile(env, "/t", "wt");
    WriteBlock("a\nb\n", 1, 4, text);
    File binary = OpenFile(env, "/b", "wb");
    WriteBlock("a\nb\n", 1, 4, binary);
  }
  {
    File append = OpenFile(env, "/t", "at");
    WriteBlock("c\n", 1, 2, append);
  }
  EXPECT_EQ(*env.FileContent("/t"), "a\r\nb\r\nc\r\n");
  // Text appended to a file that ends with the DOS end-of-text marker stays readable.
  env.AddFile("/dos", "x\r\n\x1A");
  {
    File append = OpenFile(env, "/dos", "at");
    WriteBlock("y\n", 1, 2, append);
  }
  EXPECT_EQ(*env.FileContent("/dos"), "x\r\ny\r\n");
  EXPECT_EQ(*env.FileContent("/b"), "a\nb\n");
}

TEST(FileServicesTest, FailuresEndTheProgramWithTheirReports) {
  platform::MemoryEnv env;
  env.AddFile("/short", "abc");
  EXPECT_EQ(ExitMessageOf([&] { OpenFile(env, "/logs/missing.log", "rt"); }),
            "/logs/missing.log がオープンできません");
  EXPECT_EQ(ExitMessageOf([&] {
              File f = OpenFile(env, "/short", "rb");
              char buffer[4];
              ReadBlock(buffer, 2, 2, f);
            }),
            "読み込みに失敗しました");
  EXPECT_EQ(ExitMessageOf([&] {
              File f = OpenFile(env, "/short", "rt");
              LineBuffer line;
              ReadLineOrStop(f, line);
              ReadLineOrStop(f, line);
            }),
            "ログが不正な手段で書き換えられています");
  env.FailWritesAfter(2);
  EXPECT_EQ(ExitMessageOf([&] {
              File f = OpenFile(env, "/out", "wb");
              WriteBlock("abcd", 1, 4, f);
            }),
            "/out の書き込みに失敗しました");
}

// A new file ("wtx", "wbx") on a real file system: a link, dangling or
// not, and a stale file at the name are replaced by a file of the program's
// own, and what a link points to keeps its bytes.
TEST(FileServicesTest, ANewFileReplacesALinkWithoutFollowingIt) {
  namespace fs = std::filesystem;
  std::string dir = (fs::temp_directory_path() / "tavi-fresh-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  auto content = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  };
  std::ofstream(dir + "/victim") << "keep";
  std::ofstream(dir + "/stale") << "old text";
  fs::create_symlink(dir + "/victim", dir + "/link");
  fs::create_symlink(dir + "/missing", dir + "/dangling");
  platform::PosixEnv env;
  for (const char* name : {"/link", "/dangling", "/stale", "/absent"}) {
    for (const char* mode : {"wtx", "wbx"}) {
      std::optional<File> file = File::TryOpen(env, dir + name, mode);
      ASSERT_TRUE(file) << name << " " << mode;
      EXPECT_TRUE(file->Write("new\n")) << name;
      file.reset();
      struct stat st;
      ASSERT_EQ(lstat((dir + name).c_str(), &st), 0) << name;
      EXPECT_TRUE(S_ISREG(st.st_mode)) << name << " " << mode;
      EXPECT_EQ(content(dir + name), mode[1] == 't' ? "new\r\n" : "new\n") << name;
    }
  }
  EXPECT_EQ(content(dir + "/victim"), "keep");
  EXPECT_FALSE(fs::exists(dir + "/missing"));
  // A directory at the name is no file to replace.
  fs::create_directory(dir + "/sub");
  EXPECT_FALSE(File::TryOpen(env, dir + "/sub", "wtx"));
  EXPECT_TRUE(fs::is_directory(dir + "/sub"));
  fs::remove_all(dir);
}

TEST(TrimBlanksTest, RemovesSpacesAndTabsAtBothEnds) {
  EXPECT_EQ(TrimBlanks(" \t a b\t "), "a b");
  EXPECT_EQ(TrimBlanks(" \t "), "");
  EXPECT_EQ(TrimBlanks(""), "");
}

}  // namespace
}  // namespace tavi
