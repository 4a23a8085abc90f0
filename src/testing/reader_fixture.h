// The net fixture for tests of the note reader, with logs written line by
// line: what follows an article in the log is what its end is found by.
#ifndef TAVI_TESTING_READER_FIXTURE_H_
#define TAVI_TESTING_READER_FIXTURE_H_

#include <string>
#include <string_view>
#include <vector>

#include "testing/net_fixture.h"

namespace tavi {

// One captured article of a host without "Lines" headers: the note header,
// the kind line (with its status words), the title, the author line and an
// empty line, then the text.
struct LogArticle {
  std::string board = "GENERAL";
  unsigned note = 12;
  unsigned response = 0;
  std::string status;  // " ** Closed **" and the like, after the kind line
  std::string title = "はじめまして";
  std::string author = "PCS00001 (たろう)";
  std::string date = "95/06/10 12:34:56";
  std::vector<std::string> body = {"本文です。"};

  static LogArticle Of(unsigned note, unsigned response = 0) {
    LogArticle a;
    a.note = note;
    a.response = response;
    return a;
  }

  std::string Text() const {
    std::string kind = response == 0 ? "[ BASENOTE ]" : "[ RESPONSE: " + std::to_string(response) + " ]";
    std::string out = logindex::CrLf({"Note " + std::to_string(note) + "(" + board + ")", kind + status,
                                "Title: " + title,
                                "Bytes: 100  Date : " + date + "  Author: " + author, ""});
    for (const std::string& line : body) out += logindex::CrLf({line});
    return out;
  }
};

// The net fixture with what the reader writes to: the temporary files in
// /tmp/, the personal and quotation files in /log/.
struct ReaderFixture : NetFixture {
  explicit ReaderFixture(int rows = 25) : NetFixture(rows) {
    Settings& s = app.settings;
    s.tmpdir = "/tmp/";
    s.edit_file = "/tmp/tavi.tmp";
    s.formatted_file = "/tmp/tavi.fmt";
    s.memoname = "/log/pcmemo.txt";
    s.quotname = "/log/pcquot.txt";
    s.signname = "/log/pcsign.txt";
    s.rfname = "/log/pcrf.txt";
    test.env.AddDirectory("/tmp");
  }

  platform::MemoryEnv& env() { return test.env; }
  std::string File(std::string_view path) { return env().FileContent(path).value_or("(none)"); }
  // Scans the logs; every article found is new.
  void Open() { Scan(); }

  // The pager's lines 0 .. total_lines - 1.
  std::vector<std::string> PagerLines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < app.pager.total_lines; ++i) lines.emplace_back(app.pager.Line(i));
    return lines;
  }
};

}  // namespace tavi

#endif  // TAVI_TESTING_READER_FIXTURE_H_
