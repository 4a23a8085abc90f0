/*
 * Checks which decoder is chosen and how the path is quoted in the finished command line.
 */
#include "pager/decode_command.h"

#include <gtest/gtest.h>

namespace tavi {
namespace {

TEST(DecodeCommandTest, DecoderByKindWithTheEditFileQuoted) {
  // "mine" in the first two rows shows that a recognised block overrides the setting. In the last
  // row the apostrophe closes the quotes, is escaped, and reopens them, so the semicolon stays
  // part of the path.
  struct Case {
    EncodedBlockKind kind;
    std::string anotherdecoder, edit_file;
    std::optional<std::string> command;
  } cases[] = {
      {EncodedBlockKind::kUuencode, "mine", "/tmp/tavi.tmp", "uudecode /tmp/tavi.tmp"},
      {EncodedBlockKind::kIsh, "mine", "/tmp/tavi.tmp", "ish /tmp/tavi.tmp"},
      {EncodedBlockKind::kNone, "mydec -v", "/tmp/tavi.tmp", "mydec -v /tmp/tavi.tmp"},
      {EncodedBlockKind::kNone, "", "/tmp/tavi.tmp", std::nullopt},
      {EncodedBlockKind::kUuencode, "", "/home/a b/tmp/tavi.tmp", "uudecode '/home/a b/tmp/tavi.tmp'"},
      {EncodedBlockKind::kIsh, "", "/t/it's;rm -rf ~/tavi.tmp", "ish '/t/it'\\''s;rm -rf ~/tavi.tmp'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeCommandLine(c.kind, c.anotherdecoder, c.edit_file), c.command) << c.edit_file;
  }
}

}  // namespace
}  // namespace tavi
