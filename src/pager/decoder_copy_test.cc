/*
 * Runs two tables: one reduces bare names, the other passes whole lines through DecoderCopyLine,
 * which applies the same reduction to the name it finds after "begin" and a mode.
 */
#include "pager/decoder_copy.h"

#include <gtest/gtest.h>

#include <string>

namespace tavi {
namespace {

TEST(DecoderCopyTest, HostileNamesBecomePlainNames) {
  // Control bytes go first, so "\x7f." is left as "." and takes the fallback name. "dir/..\x" is
  // cut after the slash to "..\x", then after the backslash to "x".
  struct Case {
    std::string name, plain;
  } cases[] = {
      {"photo.jpg", "photo.jpg"},
      {"a b.txt", "a b.txt"},
      {"../../x", "x"},
      {"/etc/x", "x"},
      {"~/.profile", ".profile"},
      {"~user", "user"},
      {"-rf", "rf"},
      {"-~-x", "x"},
      {"..\\..\\autoexec.bat", "autoexec.bat"},
      {"dir/..\\x", "x"},
      {"a\x1b[2Jb", "a[2Jb"},
      {"x\r", "x"},
      {"\x7f.", "decoded.bin"},
      {"..", "decoded.bin"},
      {".", "decoded.bin"},
      {"../..", "decoded.bin"},
      {"dir/", "decoded.bin"},
      {"--", "decoded.bin"},
      {"", "decoded.bin"},
      {"...", "..."},
      // 5Ch as the trail byte of a double-byte character is no separator.
      {"\x95\x5c.txt", "\x95\x5c.txt"},
      {"../\x95\x5c", "\x95\x5c"},
      {"\x95\x5c\\x", "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlainDecodedName(c.name), c.plain) << c.name;
}

TEST(DecoderCopyTest, BeginLinesCarryPlainNames) {
  // In "begin 644../../x" the octal digits end at the first dot, so the rest is the name and one
  // space is put between them. A rewritten line keeps what stands before the mode, hence the first
  // tab stays and the second becomes a space.
  struct Case {
    std::string line, copy;
  } cases[] = {
      {"begin 644 ../../x", "begin 644 x"},
      {"begin 644 /etc/passwd", "begin 644 passwd"},
      {"begin 600 ~/.profile", "begin 600 .profile"},
      {"begin 755 -rf", "begin 755 rf"},
      {"begin-base64 644 ../.bashrc", "begin-base64 644 .bashrc"},
      {"begin 644../../x", "begin 644 x"},  // a name right after the mode
      {"begin\t644\t/x", "begin\t644 x"},
      {"begin -644 /x", "begin -644 x"},
      {"  begin 644 /x", "  begin 644 x"},
      {"begin 644 ..", "begin 644 decoded.bin"},
      {"begin 644 a\x1b]0;x\x07", "begin 644 a]0;x"},
      // Lines left as they are.
      {"begin 644 photo.jpg", "begin 644 photo.jpg"},
      {"begin 644   photo.jpg ", "begin 644   photo.jpg "},
      {"begin 644", "begin 644"},
      {"begin 644 ", "begin 644 "},
      {"begin the ../x", "begin the ../x"},
      {"beginning/of/it", "beginning/of/it"},
      {"M86)C../x", "M86)C../x"},
      {"see ../../x", "see ../../x"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DecoderCopyLine(c.line), c.copy) << c.line;
}

}  // namespace
}  // namespace tavi
