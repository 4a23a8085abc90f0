// An App over a net in memory for tests of the reading views: logs in /log/
// (netid "pc", KTXmmm unless set), the index in /idx/, the temporary files
// in /tmp/, the default key bindings and a fake terminal. Write the logs,
// Open() scans them as a net opening would, then drive a view.
#ifndef TAVI_TESTING_READER_FIXTURE_H_
#define TAVI_TESTING_READER_FIXTURE_H_

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/memory_services.h"
#include "config/key_binding_parser.h"
#include "logindex/log_index.h"
#include "logindex/scanner.h"
#include "pager/pager_buffer_size.h"
#include "testing/app_fixture.h"
#include "testing/recording_scan_display.h"

namespace tavi {

// Lines joined with CR LF, as the macro systems write them.
inline std::string LogLines(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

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
    std::string out = LogLines({"Note " + std::to_string(note) + "(" + board + ")", kind + status,
                                "Title: " + title,
                                "Bytes: 100  Date : " + date + "  Author: " + author, ""});
    for (const std::string& line : body) out += LogLines({line});
    return out;
  }
};

struct ReaderFixture : AppFixture {
  explicit ReaderFixture(int rows = 25) : AppFixture(rows) {
    Settings& s = app.settings;
    SetDefaultBindings(s.bindings);
    s.netid = "pc";
    s.logdir = "/log/";
    s.idxdir = "/idx/";
    s.tmpdir = "/tmp/";
    s.edit_file = "/tmp/tavi.tmp";
    s.formatted_file = "/tmp/tavi.fmt";
    s.padname = "/log/pcpad.";
    s.memoname = "/log/pcmemo.txt";
    s.quotname = "/log/pcquot.txt";
    s.signname = "/log/pcsign.txt";
    s.rfname = "/log/pcrf.txt";
    for (const char* dir : {"/log", "/idx", "/tmp"}) test.env.AddDirectory(dir);
  }
  ~ReaderFixture() { ReleaseParagraphs(app.pager.lines); }

  platform::MemoryEnv& env() { return test.env; }
  void AddLog(std::string_view name, std::string_view text) {
    env().AddFile("/log/" + std::string(name), text);
  }
  std::string File(std::string_view path) { return env().FileContent(path).value_or("(none)"); }

  // Scans the logs into the index and takes the pager's buffer. Every
  // article found is new unless `lastlogin` says otherwise.
  void Open() {
    Settings& s = app.settings;
    logindex::AllocateLogIndex(s, app.log_index);
    logindex::RecordingScanDisplay display;
    logindex::Scan(env(), s, app.log_index, display);
    if (lastlogin) {
      s.lastlogin = *lastlogin;
      app.log_index.ComputeNewFlags(s.lastlogin);
    }
    app.pager.lines = AllocateParagraphs(PagerParagraphs(s.viewlinemax));
    app.pager.capacity = s.viewlinemax;
  }

  // The pager's lines 0 .. total_lines - 1.
  std::vector<std::string> PagerLines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < app.pager.total_lines; ++i) lines.emplace_back(app.pager.Line(i));
    return lines;
  }

  std::optional<uint32_t> lastlogin;
};

}  // namespace tavi

#endif  // TAVI_TESTING_READER_FIXTURE_H_
