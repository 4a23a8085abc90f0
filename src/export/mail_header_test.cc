#include "export/mail_header.h"

#include <gtest/gtest.h>

#include "testing/utf8_literal.h"

namespace tavi {
namespace {

TEST(MailHeaderTest, AtomsKeepWhatAnAtomAllowsAndNeverCollide) {
  struct Case {
    std::string bytes;
    std::string atom;
  };
  const Case cases[] = {
      {"PCS00001", "PCS00001"},
      {"SOFT&HARD", "SOFT&HARD"},
      {"A/B", "A/B"},
      {"SF.FAN", "SF.FAN"},
      // A dot that a dot-atom cannot hold, and the escape character itself.
      {".x", "%2Ex"},
      {"x.", "x%2E"},
      {"a..b", "a.%2Eb"},
      {"50%", "50%25"},
      {"a b<c>", "a%20b%3Cc%3E"},
      {"\"@\\", "%22%40%5C"},
      // The Shift-JIS bytes, the trail byte 7Bh ('{') an atom's own.
      {"日本", "%93%FA%96{"},
      {"", "%"},
  };
  for (const Case& c : cases) EXPECT_EQ(AtomText(c.bytes), c.atom) << c.atom;
}

TEST(MailHeaderTest, TextFieldsAsTheyStandOrAsEncodedWords) {
  EXPECT_EQ(TextField("Subject", "Re: ROM"), "Subject: Re: ROM\n");
  EXPECT_EQ(TextField("X-Tavi-Board", "GENERAL"), "X-Tavi-Board: GENERAL\n");
  EXPECT_EQ(TextField("Subject", ""), "Subject: \n");
  EXPECT_EQ(TextField("Subject", Utf8(u8"はじめまして")),
            "Subject: =?UTF-8?B?44Gv44GY44KB44G+44GX44Gm?=\n");
  // Text that a reader would take for an encoded word, and control bytes.
  EXPECT_EQ(TextField("Subject", "=?x?="), "Subject: =?UTF-8?B?PT94Pz0=?=\n");
  EXPECT_EQ(TextField("Subject", "a\x1b[m"), "Subject: =?UTF-8?B?YRtbbQ==?=\n");
  // 61 bytes: the first word takes whole characters up to 45 bytes (43
  // here), the rest goes into a second word on a folded line.
  EXPECT_EQ(TextField("Subject", Utf8(u8"a表示がおかしい件について、ご相談があります。長い題名です")),
            "Subject: =?UTF-8?B?YeihqOekuuOBjOOBiuOBi+OBl+OBhOS7tuOBq+OBpOOBhOOBpuOAgeOBlA==?=\n"
            " =?UTF-8?B?55u46KuH44GM44GC44KK44G+44GZ44CC6ZW344GE6aGM5ZCN44Gn44GZ?=\n");
}

TEST(MailHeaderTest, DisplayNamesAsAtomsQuotedOrEncoded) {
  struct Case {
    std::string name;
    std::string field;
  };
  const Case cases[] = {
      {"Ken", "From: Ken <K@pc>\n"},
      {"Ken Ito", "From: Ken Ito <K@pc>\n"},
      {"Ken (K)", "From: \"Ken (K)\" <K@pc>\n"},
      {"a \"b\" \\", "From: \"a \\\"b\\\" \\\\\" <K@pc>\n"},
      {" Ken", "From: \" Ken\" <K@pc>\n"},
      {"", "From: \"\" <K@pc>\n"},
      {Utf8(u8"たろう"), "From: =?UTF-8?B?44Gf44KN44GG?= <K@pc>\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(MailboxField("From", c.name, "K@pc"), c.field) << c.field;
}

}  // namespace
}  // namespace tavi
