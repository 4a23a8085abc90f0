/*
 * Runs the pad writer against an in-memory Env and compares the pad byte for byte with the
 * expected layout. Sequences are given as Steps, which become PadWriter or PadWriterWithBody calls
 * that share one PadState, so the open record carries over from step to step. That state and the
 * pad also outlive a run, so a test that starts a new sequence resets them first. Failures are
 * injected through the Env, and the end of the program is caught as a message. The last two tests
 * need no fixture: they check the choice of separation and the header texts directly.
 */
#include "pad/pad_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pad/pad_records.h"
#include "testing/exit_message.h"
#include "testing/memory_env.h"

namespace tavi {
namespace {

constexpr std::string_view kPad = "/log/netpad.";
constexpr std::string_view kFormatted = "/tmp/tavi.fmt";

// Stands in for the screen: a notice is recorded and returns at once, with no key to wait for.
class FakeLinks : public PadWriterLinks {
 public:
  bool header_style = false;
  std::vector<std::string> notices;
  // When set, how many syncs the Env had recorded at each notice.
  const platform::MemoryEnv* env = nullptr;
  // A value of 1 says that one sync was already done when the notice came up, so the record was on
  // disk before the user was told.
  std::vector<size_t> syncs_at_notice;
  bool HeaderStyle() override { return header_style; }
  void ShowNotice(std::string_view message) override {
    notices.emplace_back(message);
    if (env) syncs_at_notice.push_back(env->durability_events().size());
  }
};

// The pad's bytes for these lines: each one followed by CR LF.
std::string Lines(const std::vector<std::string>& lines) {
  // An empty string gives a bare CR LF, the blank line that opens a header: {"", "*C", "A"} stands
  // for "\r\n*C\r\nA\r\n".
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

// The pad's bytes for a header or text in LF form.
std::string Crlf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

struct Step {
  std::string header;
  std::string text;
  bool body = false;
};
// The same arguments FlushPad passes. The empty header differs from the header of an open record,
// so a text or list record gets its "." and not a continuation.
const Step kFlush{"", "", false};

// `pad` holds references to the other members, so a change to `settings`, `state` or `links`
// between calls is seen by the next one. Tests that choose no dialect rely on the one a fresh
// Settings points to.
class PadWriterTest : public ::testing::Test {
 protected:
  PadWriterTest() {
    env.AddDirectory("/log");
    env.AddFile(kFormatted, "body 1\r\nbody 2\r\n");
    settings.padname = std::string(kPad);
    settings.formatted_file = std::string(kFormatted);
  }

  void Run(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      if (s.body) {
        PadWriterWithBody(pad, s.header, s.text);
      } else {
        PadWriter(pad, s.header, s.text);
      }
    }
  }
  std::string Pad() const { return env.FileContent(kPad).value_or("<no pad>"); }
  // The message of the program's end that `steps` cause.
  std::string ExitMessage(const std::vector<Step>& steps) {
    return ExitMessageOf([&] { Run(steps); });
  }

  platform::MemoryEnv env;
  Settings settings;
  LineBuffer line;
  PadState state;
  FakeLinks links;
  tavi::Pad pad{env, settings, line, state, links};
};

// For two responses with the header "\n*R\nA\n12\n", the second call finds it equal to the last
// header, writes ".." in its place and goes on with its own text; the flush then writes the ".".
TEST_F(PadWriterTest, ResultingLayouts) {
  struct Case {
    const char* name;
    UpSystem upsystem;
    bool header_style;
    // Where no flush ends the sequence, the expected lines stop before the last record's ".",
    // unless that record is closed at once: the terminator is written by whatever comes next.
    std::vector<Step> steps;
    std::vector<std::string> lines;
  } cases[] = {
      {"response then flush", UpSystem::KTXmmm, true,
       {{ResponseHeader("A", 12, 3), "subject", true}, kFlush},
       {"", "*R", "A", "12", "3", "subject", "body 1", "body 2", "."}},
      {"two read-all requests then a response", UpSystem::KTXmmm, false,
       {{ReadAllHeader("A"), ReadAllText(5, "name1")},
        {ReadAllHeader("A"), ReadAllText(7, "name2")},
        {ResponseHeader("A", 12), "", true}},
       {"*RD", "A", "5 name1", "7 name2", ".", "", "*R", "A", "12", "body 1", "body 2"}},
      {"same response header twice", UpSystem::KTXmmm, false,
       {{ResponseHeader("A", 12), "s1", true}, {ResponseHeader("A", 12), "s2", true}, kFlush},
       {"", "*R", "A", "12", "s1", "body 1", "body 2", "..", "s2", "body 1", "body 2", "."}},
      {"same response header twice, header style", UpSystem::KTXzmm, true,
       {{ResponseHeader("A", 12, 3), "", true}, {ResponseHeader("A", 12, 3), "", true}},
       {"", "*R", "A", "12", "3", "body 1", "body 2", "..", "=", "body 1", "body 2"}},
      {"responses to two notes", UpSystem::KTXmmm, false,
       {{ResponseHeader("A", 12), "", true}, {ResponseHeader("A", 13), "", true}},
       {"", "*R", "A", "12", "body 1", "body 2", ".", "", "*R", "A", "13", "body 1", "body 2"}},
      {"base note, terminated at once; the flush adds nothing", UpSystem::KTXmmm, false,
       {{BaseNoteHeader("A"), "title", true}, kFlush, kFlush},
       {"", "*W", "A", "title", "body 1", "body 2", "."}},
      {"two close requests share one header", UpSystem::KTXmmm, false,
       {{CloseHeader("A"), CloseText(12)}, {CloseHeader("A"), CloseText(15)}, kFlush},
       {"", "*C", "A", "12", "15", "."}},
      {"two delete requests repeat the header", UpSystem::KTXzmm, false,
       {{DeleteHeader("A"), DeleteText(12, 3)}, {DeleteHeader("A"), DeleteText(14, 0)}, kFlush},
       {"", "*K", "A", "12", "3", "", "*K", "A", "14", "0"}},
      {"profile requests form a list", UpSystem::cctmmm, false,
       {{std::string(kProfileHeader), "ABC00001"}, {std::string(kProfileHeader), "ABC00002"},
        {CloseHeader("A"), CloseText(1)}},
       {"", "*PR", "ABC00001", "ABC00002", ".", "", "*C", "A", "1"}},
      {"handle change then memo then response", UpSystem::KTXmmm, false,
       {{std::string(kHandleHeader), "new"}, {std::string(kMemoHeader), "memo"},
        {ResponseHeader("A", 1), "", false}, kFlush},
       {"", "*HA", "new", "", "*MEMO", "memo", ".", "", "*R", "A", "1", "."}},
      {"handle change on KTXzmm is terminated at once", UpSystem::KTXzmm, false,
       {{std::string(kHandleHeader), "new"}, {std::string(kMemoHeader), "memo"}},
       {"", "*HA", "new", ".", "", "*MEMO", "memo", "."}},
      {"3m_auto handle change", UpSystem::m3_auto, false,
       {{std::string(kHandleHeader3m), "new"}, {ReadAllHeader("A"), ReadAllText(2, "")}, kFlush},
       {"*HD", "new", "*RD", "A", "2 ", "."}},
      {"file mail and mail on mu are never closed", UpSystem::mu, false,
       {{FileMailHeader("ID1"), FileMailText("a.lzh", "/up/a.lzh")}, {MailHeader("ID1"), "t", true},
        kFlush},
       {"", "*B", "ID1", "a.lzh", "/up/a.lzh", "", "*M", "ID1", "t", "body 1", "body 2"}},
      {"topics continue with ..", UpSystem::cctmmm, false,
       {{std::string(kTopicHeaderCct), "t1", true}, {std::string(kTopicHeaderCct), "t2"}},
       {"", "*TP", "t1", "body 1", "body 2", "..", "t2"}},
      {"titled response", UpSystem::KTXmmm, false,
       {{TitledResponseHeader("A", "Note title"), "", true}, kFlush},
       {"", "*RF", "A", "Note title", "body 1", "body 2", "."}},
  };
  for (const auto& c : cases) {
    env.Remove(kPad);
    // The case before may end without a flush. If its "\n*R\nA\n12\n3\n" were still the last
    // header, a next response "\n*R\nA\n12\n" would start with a "." that closes nothing.
    state.last_header.clear();
    settings.dialect = &DialectOf(c.upsystem);
    links.header_style = c.header_style;
    Run(c.steps);
    EXPECT_EQ(Pad(), Lines(c.lines)) << c.name;
  }
}

// For CloseHeader("A") the first call writes "\r\n*C\r\nA\r\nx\r\n" and the flush adds ".\r\n"; a
// delete request is a plain record and gets nothing more. Base notes and memos are another matter:
// their "." comes from their own call.
TEST_F(PadWriterTest, FlushAfterEachKindOfRecord) {
  struct Case {
    std::string header;
    UpSystem upsystem;
    bool dot;  // the flush writes "."
  } cases[] = {
      {ResponseHeader("A", 1, 0), UpSystem::KTXmmm, true},
      {TitledResponseHeader("A", "T"), UpSystem::KTXmmm, true},
      {MailHeader("ID"), UpSystem::KTXmmm, true},
      {std::string(kTopicHeader), UpSystem::KTXmmm, true},
      {std::string(kTopicHeaderCct), UpSystem::cctmmm, true},
      {FileMailHeader("ID"), UpSystem::KTXmmm, true},
      {std::string(kProfileHeader), UpSystem::KTXmmm, true},
      {ReadAllHeader("A"), UpSystem::KTXmmm, true},
      {CloseHeader("A"), UpSystem::KTXmmm, true},
      // The text records on mu and wtmmm are not closed.
      {MailHeader("ID"), UpSystem::mu, false},
      {std::string(kTopicHeader), UpSystem::wtmmm, false},
      {std::string(kTopicHeaderCct), UpSystem::mu, false},
      {FileMailHeader("ID"), UpSystem::wtmmm, false},
      // Lists and responses still are.
      {ResponseHeader("A", 1), UpSystem::mu, true},
      {CloseHeader("A"), UpSystem::wtmmm, true},
      {DeleteHeader("A"), UpSystem::KTXzmm, false},
      {std::string(kHandleHeader), UpSystem::KTXmmm, false},
      {std::string(kHandleHeader3m), UpSystem::m3_auto, false},
  };
  for (const auto& c : cases) {
    env.Remove(kPad);
    state.last_header.clear();
    settings.dialect = &DialectOf(c.upsystem);
    Run({{c.header, "x"}, kFlush});
    EXPECT_EQ(Pad(), Crlf(c.header) + "x\r\n" + (c.dot ? ".\r\n" : "")) << c.header;
    EXPECT_EQ(state.last_header, "");
  }
}

TEST_F(PadWriterTest, FlushWithNothingToCloseWritesNothing) {
  Run({kFlush});
  EXPECT_FALSE(env.FileContent(kPad).has_value()) << "a missing pad is not created";

  env.AddFile(kPad, "old\r\n");
  Run({kFlush, kFlush});
  EXPECT_EQ(Pad(), "old\r\n");

  // A flush on a pad that has gone keeps the last header for the next record.
  Run({{CloseHeader("A"), CloseText(1)}});
  env.Remove(kPad);
  Run({kFlush});
  EXPECT_FALSE(env.FileContent(kPad).has_value());
  // The early return for a missing pad comes before the last header is replaced.
  EXPECT_EQ(state.last_header, CloseHeader("A"));
}

TEST_F(PadWriterTest, NewPadStartsWithTheHeaderAndOldPadIsAppendedTo) {
  Run({{MailHeader("ID1"), "title", true}});
  EXPECT_EQ(Pad().substr(0, 7), "\r\n*M\r\nI");
  env.AddFile(kPad, "*RD\r\nB\r\n3 \r\n.\r\n");
  state.last_header.clear();
  // In Shift_JIS the second byte of 表 is 0x5C, the code of a backslash; the name has to come
  // through whole.
  Run({{BaseNoteHeader("表"), "題", false}});
  EXPECT_EQ(Pad(), Lines({"*RD", "B", "3 ", ".", "", "*W", "表", "題", "."}));
}

// The tags are searched for as substrings, so "*R" also covers "*RF" and "*RD", and "*M" covers
// "*MEMO". That is why a read-all request is announced while a close request is not.
TEST_F(PadWriterTest, NoticeForComposedRecordsOnly) {
  struct Case {
    std::string header;
    bool notice;
  } cases[] = {
      {BaseNoteHeader("A"), true},  {ResponseHeader("A", 1), true},
      {TitledResponseHeader("A", "T"), true}, {ReadAllHeader("A"), true},
      {MailHeader("I"), true},      {std::string(kMemoHeader), true},
      {std::string(kTopicHeader), true}, {std::string(kTopicHeaderCct), true},
      {CloseHeader("A"), false},    {DeleteHeader("A"), false},
      {std::string(kHandleHeader), false}, {std::string(kHandleHeader3m), false},
      {std::string(kProfileHeader), false}, {FileMailHeader("I"), false},
      {"", false},
  };
  for (const auto& c : cases) {
    // The pad has to exist for the case with the empty header, which would otherwise return early.
    // The last header carries over between cases; it affects the pad's bytes but not the notice.
    env.AddFile(kPad, "");
    links.notices.clear();
    Run({{c.header, "x"}});
    std::vector<std::string> expected;
    if (c.notice) expected.push_back("書き込みました");
    EXPECT_EQ(links.notices, expected) << c.header;
  }
  // Pins the encoding of the string literals: seven characters of two bytes each in Shift_JIS. As
  // UTF-8 the same literal would have 21 bytes and fail here.
  EXPECT_EQ(std::string("書き込みました"),
            "\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x82\xDC\x82\xB5\x82\xBD");
}

TEST_F(PadWriterTest, TextFromTheSharedLineBufferSurvivesTheBodyCopy) {
  line.Assign("title typed at the prompt");
  PadWriterWithBody(pad, BaseNoteHeader("A"), line.view());
  EXPECT_EQ(Pad(), Lines({"", "*W", "A", "title typed at the prompt", "body 1", "body 2", "."}));
}

TEST_F(PadWriterTest, BodyLinesAreCutByTheLineReader) {
  // The reader gives the first 255 bytes of a line and drops the other 45 instead of returning
  // them as a line of their own. The empty line survives, and "end", which has no line end in the
  // file, gets one in the pad.
  std::string long_line(300, 'x');
  env.AddFile(kFormatted, long_line + "\r\n\r\nend");
  Run({{ResponseHeader("A", 2), "", true}});
  EXPECT_EQ(Pad(), Lines({"", "*R", "A", "2", std::string(255, 'x'), "", "end"}));
}

TEST_F(PadWriterTest, FailedWriteLeavesThePadAsItWas) {
  env.AddFile(kPad, Lines({"*RD", "A", "5 "}));
  // Makes the list part of the running sequence, so its closing "." comes from the last header and
  // not from a look at the pad.
  state.last_header = ReadAllHeader("A");
  const std::string before = Pad();
  // The output is the "." line, then header, subject and body. A budget of 0 fails at once, 1 ends
  // inside the closing line, 10 inside the header and 30 inside the body.
  for (uint64_t budget : {0, 1, 10, 30}) {
    env.FailWritesAfter(budget);
    EXPECT_EQ(ExitMessage({{ResponseHeader("A", 12), "subject", true}}), std::string(kPad) + " の書き込みに失敗しました");
    EXPECT_EQ(Pad(), before) << budget;
    EXPECT_TRUE(links.notices.empty());
  }
  env.FailWritesAfter(std::nullopt);
  // The last header is replaced only after a successful write. It still names the read-all list
  // after four failures, so the flush closes that list.
  Run({kFlush});
  EXPECT_EQ(Pad(), before + ".\r\n");
}

// Every call's record reaches the disk before the call returns, the notice
// that says it is written included; the pad is appended to where it is and
// never renamed. A sync that fails is a failed write.
TEST_F(PadWriterTest, EveryRecordIsSyncedInPlaceBeforeItIsAnnounced) {
  links.env = &env;
  Run({{ResponseHeader("A", 1), "re", true}, {CloseHeader("A"), "1"}, kFlush});
  EXPECT_EQ(env.durability_events(), std::vector<std::string>(3, "sync /log/netpad."));
  EXPECT_EQ(links.syncs_at_notice, std::vector<size_t>{1});
  const std::string written = Pad();
  env.LoseUnsyncedWrites();
  EXPECT_EQ(Pad(), written);

  // The bytes have already been written when the sync fails, so this checks that the pad is cut
  // back to its old size even then.
  env.FailSyncs(true);
  EXPECT_EQ(ExitMessage({{CloseHeader("B"), "2"}}), std::string(kPad) + " の書き込みに失敗しました");
  EXPECT_EQ(Pad(), written);
}

TEST_F(PadWriterTest, FailedFirstWriteLeavesNoPad) {
  // There was no pad before the call, so the undo removes the file rather than cutting it to zero
  // bytes.
  env.FailWritesAfter(3);
  EXPECT_EQ(ExitMessage({{BaseNoteHeader("A"), "title", true}}), std::string(kPad) + " の書き込みに失敗しました");
  EXPECT_FALSE(env.FileContent(kPad).has_value());
}

TEST_F(PadWriterTest, OpenFailuresEndTheProgramWithThePath) {
  // The pad is opened, and so created, before the formatted file; when that one is missing the new
  // pad has to be removed again.
  env.Remove(kFormatted);
  EXPECT_EQ(ExitMessage({{BaseNoteHeader("A"), "title", true}}),
            std::string(kFormatted) + " がオープンできません");
  EXPECT_FALSE(env.FileContent(kPad).has_value()) << "no empty pad is left behind";
  env.AddFile(kPad, "old\r\n");
  EXPECT_EQ(ExitMessage({{BaseNoteHeader("A"), "title", true}}),
            std::string(kFormatted) + " がオープンできません");
  EXPECT_EQ(Pad(), "old\r\n");

  settings.padname = "/nodir/netpad.";
  EXPECT_EQ(ExitMessage({{CloseHeader("A"), "1"}}), "/nodir/netpad. がオープンできません");
}

// A signal that ends the program (SIGTERM, SIGHUP) after any record leaves
// the pad as the flush at the net's close would have: every prefix of
// every sequence, stopped, equals the same prefix flushed.
TEST_F(PadWriterTest, AStopClosesTheOpenRecordAsTheFlushWould) {
  struct Case {
    UpSystem upsystem;
    std::vector<Step> steps;
  } cases[] = {
      {UpSystem::KTXmmm,
       {{ResponseHeader("A", 12), "s", true}, {ResponseHeader("A", 12), "s2", true},
        {ReadAllHeader("A"), ReadAllText(5, "x")}, {BaseNoteHeader("A"), "t", true},
        {CloseHeader("A"), CloseText(3)}, {MailHeader("ID"), "t", true}, kFlush,
        {std::string(kProfileHeader), "ID"}, {std::string(kHandleHeader), "h"}}},
      {UpSystem::KTXzmm,
       {{DeleteHeader("A"), DeleteText(1, 2)}, {std::string(kHandleHeader), "h"},
        {std::string(kMemoHeader), "m"}, {ResponseHeader("A", 1, 0), "", true}}},
      {UpSystem::mu, {{MailHeader("ID"), "t", true}, {ResponseHeader("A", 1), "", true}}},
      {UpSystem::cctmmm, {{std::string(kTopicHeaderCct), "t", true}, {FileMailHeader("ID"), "a\nb"}}},
  };
  for (const Case& c : cases) {
    settings.dialect = &DialectOf(c.upsystem);
    // A prefix that ends in a flush is covered as well: the last header is then empty, so neither
    // the stop nor the second flush adds a byte.
    for (size_t n = 1; n <= c.steps.size(); ++n) {
      std::vector<Step> prefix(c.steps.begin(), c.steps.begin() + static_cast<long>(n));
      env.Remove(kPad);
      state.last_header.clear();
      Run(prefix);
      env.Stop();
      const std::string stopped = Pad();
      env.Remove(kPad);
      // The stop wrote to the pad without touching the writer's state, which still names the last
      // record and has to be emptied by hand.
      state.last_header.clear();
      Run(prefix);
      Run({kFlush});
      EXPECT_EQ(stopped, Pad()) << static_cast<int>(c.upsystem) << " after " << n;
    }
  }
}

// The close a stop carries out is for the pad as the record left it: one
// that another program changed or removed since is left alone.
TEST_F(PadWriterTest, AStopLeavesAPadChangedSinceAlone) {
  Run({{ResponseHeader("A", 12), "s", true}});
  const std::string written = Pad();
  // The pad is now longer than the size handed to AppendOnStop after the record, so the registered
  // close no longer fits it.
  env.AddFile(kPad, written + "more\r\n");
  env.Stop();
  EXPECT_EQ(Pad(), written + "more\r\n");
  env.Remove(kPad);
  Run({{ResponseHeader("A", 12), "s", true}});
  env.Remove(kPad);
  env.Stop();
  EXPECT_FALSE(env.FileContent(kPad).has_value());
}

// A session killed outright (SIGKILL, a power loss) leaves its last record
// open; the first record of the next sequence (or its flush) closes it
// first, and nothing before the close changes. A record that takes a "."
// line runs to it whatever its lines look like.
TEST_F(PadWriterTest, ARecordLeftOpenIsClosedBeforeTheNextOne) {
  const std::string response = Crlf(ResponseHeader("B", 7)) + "body 1\r\nbody 2\r\n";
  struct Case {
    const char* name;
    UpSystem upsystem;
    std::string found;
    // For "my re", cut off in mid-line, this is "\r\n.\r\n": the line is ended first, or the pad
    // would read "my re.". A base note cut short gets a "." too, though SeparationAfter calls it
    // plain, because its own call would have written one.
    std::string closing;  // written before the new record
  } cases[] = {
      {"a response's body", UpSystem::KTXmmm, Lines({"", "*R", "A", "12", "my reply"}), ".\r\n"},
      {"a response closed", UpSystem::KTXmmm, Lines({"", "*R", "A", "12", "my reply", "."}), ""},
      {"a last line without its end", UpSystem::KTXmmm, Lines({"", "*R", "A", "12"}) + "my re",
       "\r\n.\r\n"},
      {"a continued response", UpSystem::KTXmmm, Lines({"", "*R", "A", "1", "b", "..", "b2"}), ".\r\n"},
      {"lines of the body that look like tags", UpSystem::KTXmmm,
       Lines({"", "*R", "A", "1", "", "*K", "x", "", "*HD", "y"}), ".\r\n"},
      {"a read-all list", UpSystem::KTXmmm, Lines({"*RD", "A", "5 "}), ".\r\n"},
      {"a list after a plain record", UpSystem::KTXzmm,
       Lines({"", "*K", "A", "1", "2", "*RD", "A", "3 "}), ".\r\n"},
      {"a plain record", UpSystem::KTXzmm, Lines({"", "*K", "A", "1", "2"}), ""},
      {"a base note cut short", UpSystem::KTXmmm, Lines({"", "*W", "A", "t", "body"}), ".\r\n"},
      {"a base note", UpSystem::KTXmmm, Lines({"", "*W", "A", "t", "body", "."}), ""},
      {"a mail on mu, never closed", UpSystem::mu, Lines({"", "*M", "ID", "t", "body"}), ""},
      {"a mail", UpSystem::KTXmmm, Lines({"", "*M", "ID", "t", "body"}), ".\r\n"},
      {"a handle change on KTXzmm", UpSystem::KTXzmm, Lines({"", "*HA", "h"}), ".\r\n"},
      {"a handle change elsewhere", UpSystem::KTXmmm, Lines({"", "*HA", "h"}), ""},
      {"text written by hand", UpSystem::KTXmmm, Lines({"hello", "*R is a tag"}), ""},
      {"a DOS end marker", UpSystem::KTXmmm, Lines({"", "*R", "A", "12", "x"}) + "\x1A", ".\r\n"},
  };
  for (const Case& c : cases) {
    settings.dialect = &DialectOf(c.upsystem);
    env.AddFile(kPad, c.found);
    // An empty last header over a pad with bytes in it is what sends the writer to look for an
    // open record.
    state.last_header.clear();
    Run({{ResponseHeader("B", 7), "", true}});
    std::string found = c.found;
    // The append drops a trailing 0x1A, so the closing and the new record do not end up behind the
    // end marker.
    if (found.ends_with('\x1A')) found.pop_back();
    EXPECT_EQ(Pad(), found + c.closing + response) << c.name;
    // The flush closes one as well.
    env.AddFile(kPad, c.found);
    // Without this the flush would take its "." from the response header just stored and never
    // inspect the pad.
    state.last_header.clear();
    Run({kFlush});
    EXPECT_EQ(Pad(), found + c.closing) << c.name;
  }
  // Within a sequence the writer knows how its own record ends.
  env.AddFile(kPad, "");
  state.last_header.clear();
  Run({{ResponseHeader("A", 1), "", true}, {ResponseHeader("B", 7), "", true}});
  EXPECT_EQ(Pad(), Crlf(ResponseHeader("A", 1)) + "body 1\r\nbody 2\r\n.\r\n" + response);
}

// The exit steps close a record still open, and a pad that cannot be
// written then does not replace the message that ends the program.
TEST_F(PadWriterTest, TheExitStepsCloseTheOpenRecord) {
  FlushPadAtExit(pad);
  EXPECT_FALSE(env.FileContent(kPad).has_value());
  Run({{ResponseHeader("A", 12), "s", true}});
  const std::string written = Pad();
  env.FailWritesAfter(0);
  // FlushPad raises a ProgramExit here, which must not leave the call: the test would end with it.
  FlushPadAtExit(pad);
  EXPECT_EQ(Pad(), written);
  env.FailWritesAfter(std::nullopt);
  // The failed try left the last header in place, so a later one can still write the ".".
  FlushPadAtExit(pad);
  EXPECT_EQ(Pad(), written + ".\r\n");
  EXPECT_EQ(state.last_header, "");
}

// CloseHeader("*M") is "\n*C\n*M\n". With text records the "*M" of the name is found before "*C"
// is asked for, so the answer is kText, not kList. "*MEMO" contains "*M" as well, and a memo is
// plain only because that tag is tested earlier.
TEST(PadSeparationTest, DecidedByTheLastHeader) {
  struct Case {
    std::string last;
    UpSystem upsystem;
    PadSeparation expected;
  } cases[] = {
      {"", UpSystem::KTXmmm, PadSeparation::kPlain},
      {ReadAllHeader("A"), UpSystem::mu, PadSeparation::kList},
      {ResponseHeader("A", 1), UpSystem::wtmmm, PadSeparation::kText},
      {TitledResponseHeader("A", "T"), UpSystem::KTXmmm, PadSeparation::kText},
      {std::string(kMemoHeader), UpSystem::KTXzmm, PadSeparation::kPlain},
      {MailHeader("I"), UpSystem::KTXmmm, PadSeparation::kText},
      {MailHeader("I"), UpSystem::wtmmm, PadSeparation::kPlain},
      {FileMailHeader("I"), UpSystem::mu, PadSeparation::kPlain},
      {std::string(kTopicHeader), UpSystem::KTXmmm, PadSeparation::kText},
      {std::string(kProfileHeader), UpSystem::mu, PadSeparation::kList},
      {CloseHeader("A"), UpSystem::KTXmmm, PadSeparation::kList},
      {DeleteHeader("A"), UpSystem::KTXzmm, PadSeparation::kPlain},
      {std::string(kHandleHeader), UpSystem::KTXmmm, PadSeparation::kPlain},
      {std::string(kHandleHeader3m), UpSystem::m3_auto, PadSeparation::kPlain},
      {BaseNoteHeader("A"), UpSystem::KTXmmm, PadSeparation::kPlain},
      // A board name decides too: the search is over the whole header.
      {CloseHeader("*M"), UpSystem::KTXmmm, PadSeparation::kText},
  };
  for (const auto& c : cases) EXPECT_EQ(SeparationAfter(c.last, DialectOf(c.upsystem)), c.expected) << c.last;
}

TEST(PadRecordsTest, FormatsAreTheMacroSystemsOwn) {
  EXPECT_EQ(BaseNoteHeader("A"), "\n*W\nA\n");
  EXPECT_EQ(ResponseHeader("A", 12, 3), "\n*R\nA\n12\n3\n");
  // A third argument of 0 is written as a "0" line. Without the argument the line is missing, so 0
  // cannot stand for "none".
  EXPECT_EQ(ResponseHeader("A", 12, 0), "\n*R\nA\n12\n0\n");
  EXPECT_EQ(ResponseHeader("A", 65535), "\n*R\nA\n65535\n");
  EXPECT_EQ(TitledResponseHeader("A", "T t"), "\n*RF\nA\nT t\n");
  EXPECT_EQ(CloseHeader("A"), "\n*C\nA\n");
  EXPECT_EQ(DeleteHeader("A"), "\n*K\nA\n");
  EXPECT_EQ(ReadAllHeader("A"), "*RD\nA\n");
  EXPECT_EQ(MailHeader("ID"), "\n*M\nID\n");
  EXPECT_EQ(FileMailHeader("ID"), "\n*B\nID\n");
  EXPECT_EQ(CloseText(7), "7");
  // The LF inside splits the request over two lines of the pad. There is none at the end, as the
  // writer adds one to a non-empty text.
  EXPECT_EQ(DeleteText(7, 2), "7\n2");
  EXPECT_EQ(ReadAllText(7, "f.txt"), "7 f.txt");
  EXPECT_EQ(ReadAllText(7, ""), "7 ");
  EXPECT_EQ(FileMailText("a.lzh", "/up/a.lzh"), "a.lzh\n/up/a.lzh");
}

}  // namespace
}  // namespace tavi
