#include "platform/tty_terminal.h"

#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace tavi::platform {
namespace {

// A terminal of type xterm-256color reading a pipe the test writes the
// terminal's key sequences into, under a UTF-8 locale.
class StreamTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_locale_ = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    write_fd_ = fds[1];
    FILE* in = fdopen(fds[0], "r");
    FILE* out = std::fopen("/dev/null", "w");
    terminal_ = OpenStreamTerminal("xterm-256color", in, out, 25, 80);
    if (!terminal_) GTEST_SKIP() << "no xterm-256color terminfo entry";
  }
  void TearDown() override {
    terminal_.reset();
    if (write_fd_ >= 0) close(write_fd_);
    std::setlocale(LC_ALL, saved_locale_.c_str());
  }

  // The records the bytes produce, until the input runs dry.
  std::vector<KeyRecord> Keys(const std::string& bytes) {
    EXPECT_EQ(write(write_fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    std::vector<KeyRecord> keys;
    while (std::optional<KeyRecord> key = terminal_->ReadKey(60)) keys.push_back(*key);
    return keys;
  }

  std::unique_ptr<Terminal> terminal_;
  int write_fd_ = -1;
  std::string saved_locale_;
};

TEST_F(StreamTerminalTest, KeysBecomeKeyRecords) {
  const uint8_t S = kShiftBit, C = kCtrlBit;
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<KeyRecord> keys;
  } cases[] = {
      {"letters", "aZ", {{0, 'a', 0}, {0, 'Z', 0}}},
      {"page down is ROLL UP", "\x1b[6~", {{1, 0x7F, 0}}},
      {"page up is ROLL DOWN", "\x1b[5~", {{2, 0x7F, 0}}},
      {"insert, delete", "\x1b[2~\x1b[3~", {{4, 0x7F, 0}, {5, 0x7F, 0}}},
      {"arrows", "\x1bOA\x1bOD\x1bOC\x1bOB", {{6, 0x7F, 0}, {7, 0x7F, 0}, {8, 0x7F, 0}, {9, 0x7F, 0}}},
      {"home", "\x1bOH", {{10, 0x7F, 0}}},
      {"F1 and End are HELP", "\x1bOP\x1bOF", {{11, 0x7F, 0}, {11, 0x7F, 0}}},
      {"shift+home is CLR", "\x1b[1;2H", {{12, 0x7F, S}}},
      {"shifted arrows", "\x1b[1;2A\x1b[1;2B", {{6, 0x7F, S}, {9, 0x7F, S}}},
      {"ctrl+left", "\x1b[1;5D", {{7, 0x7F, C}}},
      {"backspace as 7Fh or 08h", "\x7f\x08", {{0, 0x08, 0}, {0, 0x08, 0}}},
      {"control bytes carry CTRL", "\x04\x13", {{0, 0x04, C}, {0, 0x13, C}}},
      {"enter and tab do not", "\r\t", {{0, 0x0D, 0}, {0, 0x09, 0}}},
      {"a double-byte character byte by byte", "\xE3\x81\x82", {{0, 0x82, 0}, {0, 0xA0, 0}}},
      {"half-width kana as its byte", "\xEF\xBD\xB1", {{0, 0xB1, 0}}},
      {"no Shift-JIS form: dropped", "\xF0\x9F\x98\x80x", {{0, 'x', 0}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Keys(c.bytes), c.keys) << c.name;
}

TEST_F(StreamTerminalTest, ReadKeyTimesOutAndDiscardDropsTypeAhead) {
  EXPECT_EQ(terminal_->ReadKey(10), std::nullopt);
  ASSERT_EQ(write(write_fd_, "\xE3\x81\x82", 3), 3);
  ASSERT_EQ(terminal_->ReadKey(150), (KeyRecord{0, 0x82, 0}));
  terminal_->DiscardInput();  // also the trail byte already decoded
  EXPECT_EQ(terminal_->ReadKey(10), std::nullopt);
}

// A key's escape sequence written in two parts `gap_ms` apart, as a slow
// connection delivers it, while ReadKey waits: within the escape delay it is
// one key, beyond it a lone ESC and the rest as typed characters.
TEST(EscapeDelayTest, ASplitSequenceIsOneKeyWithinTheDelay) {
  std::string saved_locale = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  const char* saved_delay = std::getenv("ESCDELAY");
  std::string saved_delay_value = saved_delay ? saved_delay : "";
  const KeyRecord page_down{1, 0x7F, 0};
  struct Case {
    const char* name;
    const char* escdelay;  // null: unset
    int delay_ms;          // the delay it gives: 8 unless ESCDELAY sets one
    std::string first, second;
    int gap_ms;
    std::vector<KeyRecord> keys;
  } cases[] = {
      {"split after ESC", nullptr, 8, "\x1b", "[6~", 5, {page_down}},
      {"split inside the sequence", nullptr, 8, "\x1b[", "6~", 5, {page_down}},
      {"a pause of 20 ms: ESC acts alone", nullptr, 8, "\x1b", "[6~", 20,
       {{0, 0x1B, 0}, {0, '[', 0}, {0, '6', 0}, {0, '~', 0}}},
      {"ESCDELAY waits longer", "300", 300, "\x1b", "[6~", 60, {page_down}},
      {"an ESCDELAY that is no number is ignored", "soon", 8, "\x1b", "[6~", 5, {page_down}},
  };
  for (const Case& c : cases) {
    if (c.escdelay) setenv("ESCDELAY", c.escdelay, 1); else unsetenv("ESCDELAY");
    // On a loaded machine the writer or the reader may wake later than
    // asked: an attempt whose second part came later than the delay though
    // it was meant to come within it does not count, and a case passes when
    // one of five attempts that count gives its keys. A delay that is wrong
    // fails every attempt.
    const bool within_delay = c.gap_ms < c.delay_ms;
    bool passed = false;
    std::vector<KeyRecord> last;
    for (int attempt = 0; attempt < 5 && !passed; ++attempt) {
      int fds[2];
      ASSERT_EQ(pipe(fds), 0);
      std::unique_ptr<Terminal> terminal = OpenStreamTerminal(
          "xterm-256color", fdopen(fds[0], "r"), std::fopen("/dev/null", "w"), 25, 80);
      if (!terminal) {
        close(fds[1]);
        GTEST_SKIP() << "no xterm-256color terminfo entry";
      }
      double gap_ms = 0;  // <chrono> does not build with this tree's execution charset
      std::thread writer([&] {
        // ReadKey is waiting by then, so the delay runs from the first part.
        usleep(30 * 1000);
        timespec first_sent{}, second_written{};
        clock_gettime(CLOCK_MONOTONIC, &first_sent);
        EXPECT_EQ(write(fds[1], c.first.data(), c.first.size()), static_cast<ssize_t>(c.first.size()));
        usleep(static_cast<useconds_t>(c.gap_ms) * 1000);
        EXPECT_EQ(write(fds[1], c.second.data(), c.second.size()), static_cast<ssize_t>(c.second.size()));
        clock_gettime(CLOCK_MONOTONIC, &second_written);
        gap_ms = (second_written.tv_sec - first_sent.tv_sec) * 1e3 +
                 (second_written.tv_nsec - first_sent.tv_nsec) / 1e6;
      });
      std::vector<KeyRecord> keys;
      if (std::optional<KeyRecord> key = terminal->ReadKey(2000)) keys.push_back(*key);
      writer.join();
      while (std::optional<KeyRecord> key = terminal->ReadKey(200)) keys.push_back(*key);
      terminal.reset();
      close(fds[1]);
      if (within_delay && gap_ms >= c.delay_ms) continue;
      passed = keys == c.keys;
      last = keys;
    }
    EXPECT_TRUE(passed) << c.name << ": " << last.size() << " keys the last time it counted";
  }
  if (saved_delay) setenv("ESCDELAY", saved_delay_value.c_str(), 1); else unsetenv("ESCDELAY");
  std::setlocale(LC_ALL, saved_locale.c_str());
}

}  // namespace
}  // namespace tavi::platform

namespace tavi::platform {
namespace {

// What the terminal sends to `out` (a temporary file) for a 25-row screen
// of these codes in white.
std::string Presented(Terminal& terminal, const std::vector<uint16_t>& codes, FILE* out) {
  std::vector<uint16_t> attributes(codes.size(), 0xE1);
  CellGrid grid;
  grid.rows = 25;
  grid.codes = codes.data();
  grid.attributes = attributes.data();
  terminal.Present(grid);
  std::fflush(out);
  std::rewind(out);
  std::string sent;
  for (int c; (c = std::fgetc(out)) != EOF;) sent += static_cast<char>(c);
  return sent;
}

// What the presenter sends for a screen holding captured control sequences.
TEST(TtyPresenterTest, ControlBytesInCellsNeverReachTheTerminal) {
  std::string saved_locale = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  FILE* out = std::tmpfile();
  std::unique_ptr<Terminal> terminal =
      OpenStreamTerminal("xterm-256color", std::fopen("/dev/null", "r"), out, 25, 80);
  if (!terminal) GTEST_SKIP() << "no xterm-256color terminfo entry";
  std::vector<uint16_t> codes(25 * 80, ' ');
  const std::string text = "\x1b]2;pwned\x07\x1b[2J\x9b" "31m";
  for (size_t i = 0; i < text.size(); ++i) codes[5 * 80 + i] = static_cast<uint8_t>(text[i]);
  std::string sent = Presented(*terminal, codes, out);
  std::setlocale(LC_ALL, saved_locale.c_str());
  EXPECT_EQ(sent.find("\x1b]"), std::string::npos);  // no OSC at all
  EXPECT_EQ(sent.find('\x07'), std::string::npos);
  EXPECT_EQ(sent.find("pwned\x07"), std::string::npos);
  EXPECT_NE(sent.find("\xE2\x90\x9B]2;pwned\xE2\x90\x87"), std::string::npos);  // ␛]2;pwned␇
  terminal.reset();  // closes out
}

}  // namespace
}  // namespace tavi::platform

namespace tavi::platform {
namespace {

// The screen and the keys in each locale the terminal may be in: a
// double-byte character is sent in the locale's encoding and typed in it.
TEST(TtyPresenterTest, JapaneseInEveryLocale) {
  std::string saved_locale = std::setlocale(LC_ALL, nullptr);
  struct Case {
    const char* locale;
    std::string ro;  // ロ in the locale's encoding
  } cases[] = {
      {"C.UTF-8", "\xE3\x83\xAD"},
      {"ja_JP.eucJP", "\xA5\xED"},
      {"ja_JP.sjis", "\x83\x8D"},
  };
  for (const Case& c : cases) {
    if (std::setlocale(LC_ALL, c.locale) == nullptr) continue;  // not installed here
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    FILE* out = std::tmpfile();
    std::unique_ptr<Terminal> terminal =
        OpenStreamTerminal("xterm-256color", fdopen(fds[0], "r"), out, 25, 80);
    if (!terminal) {
      close(fds[1]);
      std::setlocale(LC_ALL, saved_locale.c_str());
      GTEST_SKIP() << "no xterm-256color terminfo entry";
    }
    std::vector<uint16_t> codes(25 * 80, ' ');
    codes[3 * 80 + 10] = 0x6D05;  // JIS 256Dh, ロ: both cells
    codes[3 * 80 + 11] = 0xED05;
    EXPECT_NE(Presented(*terminal, codes, out).find(c.ro), std::string::npos) << c.locale;

    std::string typed = c.ro + "x";
    ASSERT_EQ(write(fds[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    std::vector<KeyRecord> keys;
    while (std::optional<KeyRecord> key = terminal->ReadKey(60)) keys.push_back(*key);
    EXPECT_EQ(keys, (std::vector<KeyRecord>{{0, 0x83, 0}, {0, 0x8D, 0}, {0, 'x', 0}})) << c.locale;
    terminal.reset();
    close(fds[1]);
  }
  std::setlocale(LC_ALL, saved_locale.c_str());
}

}  // namespace
}  // namespace tavi::platform
