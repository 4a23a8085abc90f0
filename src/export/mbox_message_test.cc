/*
 * Compares the output of AppendMboxMessage with exact text, first for a whole message, then for
 * one without its optional parts and for single text lines. Each test starts from the message
 * Response() builds and changes only what it examines, so an edit there also changes the text the
 * first test expects.
 */
#include "export/mbox_message.h"

#include <gtest/gtest.h>

namespace tavi {
namespace {

MboxMessage Response() {
  MboxMessage m;
  m.address = "PCS00002@pc";
  m.writer_name = "Ken";
  m.date = {1995, 6, 11, 8, 5, 0};
  // 540 / 60 is 9 with nothing left over, hence "+0900"; the hour is local already and is written
  // unshifted.
  m.offset_minutes = 540;
  m.subject = "Re: ROM";
  m.message_id = "<pc.GENERAL.12.3@tavi>";
  m.replies_to = "<pc.GENERAL.12.0@tavi>";
  m.fields = {{"X-Tavi-Note", "12"}, {"X-Tavi-Response", "3"}};
  m.text = "Note 12(GENERAL)\n\ntext\n";
  return m;
}

TEST(MboxMessageTest, TheFromLineTheFieldsAndTheText) {
  std::string out;
  AppendMboxMessage(out, Response());
  EXPECT_EQ(out,
            "From PCS00002@pc Sun Jun 11 08:05:00 1995\n"
            "From: Ken <PCS00002@pc>\n"
            "Date: Sun, 11 Jun 1995 08:05:00 +0900\n"
            "Subject: Re: ROM\n"
            "Message-ID: <pc.GENERAL.12.3@tavi>\n"
            "In-Reply-To: <pc.GENERAL.12.0@tavi>\n"
            "References: <pc.GENERAL.12.0@tavi>\n"
            "X-Tavi-Note: 12\n"
            "X-Tavi-Response: 3\n"
            "MIME-Version: 1.0\n"
            "Content-Type: text/plain; charset=UTF-8\n"
            "Content-Transfer-Encoding: 8bit\n"
            "\n"
            "Note 12(GENERAL)\n"
            "\n"
            "text\n"
            "\n");
  // A base note answers nothing; a message without text is its fields and
  // the separating line.
  MboxMessage base = Response();
  base.replies_to.clear();
  base.text.clear();
  // The function only appends, so without this the searches below would find the first message's
  // reply fields.
  out.clear();
  AppendMboxMessage(out, base);
  EXPECT_EQ(out.find("In-Reply-To"), std::string::npos);
  EXPECT_EQ(out.find("References"), std::string::npos);
  // The three line ends close the last field, the header and the message.
  EXPECT_TRUE(out.ends_with("Content-Transfer-Encoding: 8bit\n\n\n")) << out;
}

// mboxrd: a line that could start a message gets one '>' more, and so does
// one already quoted, so that a reader can take exactly one away.
TEST(MboxMessageTest, LinesThatCouldStartAMessageAreQuoted) {
  struct Case {
    const char* line;
    const char* written;
  };
  const Case cases[] = {
      {"From here on", ">From here on"},       {">From there", ">>From there"},
      {">>>From x", ">>>>From x"},            {"From", "From"},
      {"From:", "From:"},                      {" From x", " From x"},
      {">", ">"},                              {"from x", "from x"},
      {"Fromage", "Fromage"},
  };
  for (const Case& c : cases) {
    MboxMessage m = Response();
    m.text = std::string(c.line) + "\n";
    std::string out;
    AppendMboxMessage(out, m);
    // The leading "\n\n" ties the match to the end of the header. Without it an unwanted '>' would
    // go unnoticed, as ">From" also ends with "From".
    EXPECT_TRUE(out.ends_with("\n\n" + std::string(c.written) + "\n\n")) << c.line;
  }
}

}  // namespace
}  // namespace tavi
