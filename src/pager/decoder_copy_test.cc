#include "pager/decoder_copy.h"

#include <gtest/gtest.h>

#include <string>

namespace tavi {
namespace {

TEST(DecoderCopyTest, HostileNamesBecomePlainNames) {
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
      // Blanks a decoder skips before the name, or drops after it.
      {" ~/x", "x"},
      {"a/ ~root", "root"},
      {"a/ - ~x", "x"},
      {"..  ", "decoded.bin"},
      {"photo.jpg ", "photo.jpg"},
      {"\v../../x", "x"},
      // 5Ch as the trail byte of a double-byte character is no separator.
      {"\x95\x5c.txt", "\x95\x5c.txt"},
      {"../\x95\x5c", "\x95\x5c"},
      {"\x95\x5c\\x", "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlainDecodedName(c.name), c.plain) << c.name;
}

TEST(DecoderCopyTest, HeaderLinesAreWrittenAnewWithPlainNames) {
  struct Case {
    std::string line, copy;
  } cases[] = {
      {"begin 644 ../../x", "begin 644 x"},
      {"begin 644 /etc/passwd", "begin 644 passwd"},
      {"begin 600 ~/.profile", "begin 600 .profile"},
      {"begin 755 -rf", "begin 755 rf"},
      {"begin-base64 644 ../.bashrc", "begin-base64 644 .bashrc"},
      {"begin 644../../x", "begin 644 x"},  // a name right after the mode
      {"begin\t644\t/x", "begin 644 x"},
      {"begin -644 /x", "begin -644 x"},
      {"  begin 644 /x", "  begin 644 x"},
      {"begin 644 ..", "begin 644 decoded.bin"},
      {"begin 644 a\x1b]0;x\x07", "begin 644 a]0;x"},
      {"begin 644   photo.jpg ", "begin 644 photo.jpg"},
      // Every byte a decoder skips as white space separates.
      {"begin \v644 ../../../../x", "begin 644 x"},
      {"begin\v644 ../../../../x", "begin 644 x"},
      {"begin \f644 ../../x", "begin 644 x"},
      {"begin 644\v../../x", "begin 644 x"},
      {"begin 644 \v\f../../x", "begin 644 x"},
      {"begin-base64\v644\f../../x", "begin-base64 644 x"},
      {"\vbegin 644 ../x", " begin 644 x"},
      // A mode right after "begin", as scanf's "begin %o" reads it.
      {"begin644 ../x", "begin 644 x"},
      {"begin-644 ../x", "begin -644 x"},
      {"begin-base64644 ../x", "begin-base64 644 x"},
      {"beginfoo 644 /x", "beginfoo 644 x"},
      {"begin-b644 ../x", "begin-b 644 x"},
      {"begin 6448 ../x", "begin 644 x"},
      // A name after blanks that lead to "~" is no home directory.
      {"begin 644 a/ ~root/.x", "begin 644 .x"},
      {"begin 644 a/ ~root", "begin 644 root"},
      // A header without a name stays without one.
      {"begin 644", "begin 644"},
      {"begin 644 ", "begin 644"},
      {"begin 644 \v", "begin 644"},
      // ish: the first word after "<<<" is the name.
      {"<<< ../../x.lzh for ish file [ 6 ] >>>", "<<< x.lzh for ish file [ 6 ] >>>"},
      {"<<<\v../../x for ish [ 6 ]", "<<< x for ish [ 6 ]"},
      {"<<< /etc/x\vfor\fish [ 6 ]", "<<< x for ish [ 6 ]"},
      {"<<<../x ish [ 6 ]", "<<< x ish [ 6 ]"},
      {"<<< -x\x1b]0;t\x07 ish [ 6 ]", "<<< x]0;t ish [ 6 ]"},
      {"<<< foo.lzh for ish file [ 6 ] >>>", "<<< foo.lzh for ish file [ 6 ] >>>"},
      // A bare CR or a NUL ends a line, as the pager shows it.
      {"text\rbegin 644 ../../x", "text\nbegin 644 x"},
      {"begin 644 x\r../../y", "begin 644 x\n../../y"},
      {std::string("ok\0<<< ../x ish [ 3 ]", 21), "ok\n<<< x ish [ 3 ]"},
      {"a\r", "a\n"},
      // Lines left as they are.
      {"begin 644 photo.jpg", "begin 644 photo.jpg"},
      {"begin the ../x", "begin the ../x"},
      {"beginning/of/it", "beginning/of/it"},
      {"M86)C../x", "M86)C../x"},
      {"see ../../x", "see ../../x"},
      {"a\vb ../x", "a\vb ../x"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DecoderCopyLine(c.line), c.copy) << c.line;
}

}  // namespace
}  // namespace tavi
