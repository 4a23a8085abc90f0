// A net in memory under an App with a fake terminal, for tests of the views
// and the reading loops: logs written into /log/ from article texts in the
// form the hosts show them, scanned into the App's index as a net opening
// would, the default key bindings, and the screen read back as UTF-8.
#ifndef TAVI_TESTING_NET_FIXTURE_H_
#define TAVI_TESTING_NET_FIXTURE_H_

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <cstdio>

#include "base/exit_program.h"
#include "config/key_binding_parser.h"
#include "logindex/scan_display.h"
#include "logindex/scanner.h"
#include "pager/pager_buffer_size.h"
#include "platform/packed_time.h"
#include "testing/app_fixture.h"
#include "testing/scan_fixture.h"

namespace tavi {

// One captured article. The date decides what is new (see SetLastLogin).
struct TestArticle {
  std::string board = "FOO";
  int note = 1;
  int response = 0;
  std::string title = "題名";
  std::string id = "TARO0001";
  std::string handle = "たろう";
  std::string status = {};   // appended to the kind line ("** Closed **")
  std::string subject = {};  // a "Subject: " line after the title when set
  int day = 10;         // of June 1995, at noon
  std::vector<std::string> body = {"本文です。"};
};

// Its lines as a host shows them, CR LF ended: the note header, the kind
// line, "Title:", the optional "Subject:", the author and date line
// ("Lines" first with `header_style`, "Bytes" first otherwise), an empty
// line, the body and an empty line.
inline std::string ArticleText(const TestArticle& article, bool header_style = false);

struct NetFixture : AppFixture {
  explicit NetFixture(int rows = 25);

  // A log of the net (netid "pc"), replaced when it exists.
  void AddLog(std::string_view name, std::string_view text);
  // Articles in one log, each after its board's prompt line.
  void AddArticles(std::string_view log, const std::vector<TestArticle>& articles,
                   bool header_style = false);
  // Scans the logs into the App's index; a fatal message fails the test.
  void Scan();
  // Articles dated after `lastlogin` are the new ones from now on.
  void SetLastLogin(uint32_t lastlogin);
  // Noon of a day of June 1995, as an article of that day is dated.
  static uint32_t June(int day);

  // Every screen row, each followed by a line end.
  std::string Screen();
  // The index of the first article of board `board` with note and response.
  long ArticleOf(int board, int note, int response = 0);
  // The board's number in the index.
  int Board(std::string_view name);
};

// Definitions.

inline std::string ArticleText(const TestArticle& a, bool header_style) {
  std::string kind = a.response == 0 ? "[ BASENOTE ]" : "[ RESPONSE: " + std::to_string(a.response) + " ]";
  if (!a.status.empty()) kind += " " + a.status;
  char date[32];
  std::string out = logindex::CrLf({"Note " + std::to_string(a.note) + "(" + a.board + ")", kind, "Title: " + a.title});
  if (!a.subject.empty()) out += logindex::CrLf({"Subject: " + a.subject});
  std::string author = "Author: " + a.id + " (" + a.handle + ")";
  if (header_style) {
    std::snprintf(date, sizeof date, "1995-06-%02d 12:00:00", a.day);
    out += logindex::CrLf({"Lines: " + std::to_string(a.body.size()) + "  Date: " + date + "  " + author});
    if (a.response != 0) out += logindex::CrLf({"Response-To: " + std::to_string(a.response - 1)});
  } else {
    std::snprintf(date, sizeof date, "95/06/%02d 12:00:00", a.day);
    out += logindex::CrLf({"Bytes: 100  " + author + "  Date : " + date});
  }
  out += "\r\n";
  for (const std::string& line : a.body) out += line + "\r\n";
  return out + "\r\n";
}

inline NetFixture::NetFixture(int rows) : AppFixture(rows) {
  SetDefaultBindings(app.settings.bindings);
  app.settings.netid = "pc";
  app.settings.logdir = "/log/";
  app.settings.idxdir = "/idx/";
  app.settings.padname = "/log/pcpad.";
  test.env.AddDirectory("/log");
  test.env.AddDirectory("/idx");
}

inline void NetFixture::AddLog(std::string_view name, std::string_view text) {
  test.env.AddFile("/log/" + std::string(name), text, June(20));
}

inline void NetFixture::AddArticles(std::string_view log, const std::vector<TestArticle>& articles,
                             bool header_style) {
  std::string text = "Type [?] for help.\r\n";
  std::string board;
  for (const TestArticle& a : articles) {
    if (a.board != board) text += "<" + a.board + ">\r\n";
    board = a.board;
    text += ArticleText(a, header_style);
  }
  AddLog(log, text + "-- DISCONNECTED --\r\n");
}

inline void NetFixture::Scan() {
  logindex::SilentScanDisplay display;
  try {
    logindex::AllocateLogIndex(app.settings, app.log_index);
    logindex::Scan(app.env, app.settings, app.log_index, display);
  } catch (const ProgramExit& e) {
    ADD_FAILURE() << "the scan ended the program: " << e.message;
  }
  if (app.pager.capacity == 0) {
    app.pager.lines = AllocateParagraphs(PagerParagraphs(app.settings.viewlinemax));
    app.pager.capacity = app.settings.viewlinemax;
  }
}

inline void NetFixture::SetLastLogin(uint32_t lastlogin) {
  app.settings.lastlogin = lastlogin;
  app.log_index.ComputeNewFlags(lastlogin);
}

inline uint32_t NetFixture::June(int day) { return platform::PackDateTime({1995, 6, day, 12, 0, 0}); }

inline std::string NetFixture::Screen() {
  std::string all;
  for (int row = 0; row < app.screen_state.cells.rows(); ++row) all += Row(row) + "\n";
  return all;
}

inline long NetFixture::ArticleOf(int board, int note, int response) {
  const logindex::LogIndex& index = app.log_index;
  for (size_t i = 0; i < index.article_count(); ++i) {
    const logindex::ArticleRecord& r = index.article(i);
    if (r.board() == board && r.note() == note && r.response() == response) return static_cast<long>(i);
  }
  ADD_FAILURE() << "no article " << board << ":" << note << "." << response;
  return -1;
}

inline int NetFixture::Board(std::string_view name) {
  const auto& boards = app.log_index.boards();
  for (size_t b = 0; b < boards.size(); ++b) {
    if (boards[b] == name) return static_cast<int>(b);
  }
  ADD_FAILURE() << "no board " << name;
  return -1;
}

}  // namespace tavi

#endif  // TAVI_TESTING_NET_FIXTURE_H_
