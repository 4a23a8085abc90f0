// The article parser's two ways, one against the other. The input is one
// option byte and a log whose first line is a note header. Besides crashes,
// a finding is:
// - the usual way taking an article and ending in another state than the
//   line-by-line way (record, board table, styles, dates, line count, read
//   position), or changing anything when it declines;
// - a date the usual shortcut reads that the walk over its fields reads
//   otherwise, or rejects.
#include <cstdint>
#include <string>

#include "base/exit_program.h"
#include "config/settings.h"
#include "fuzz/fuzz_support.h"
#include "logindex/article_parser.h"
#include "logindex/log_reader.h"
#include "logindex/log_text.h"
#include "logindex/parse_date.h"
#include "logindex/scan_context.h"
#include "logindex/scan_display.h"

namespace tavi::fuzz {
namespace {

using logindex::LogIndex;

// Option byte: bit 0 KTXzmm (else the default dialect), bit 1 the "Lines: "
// header style already seen, bits 2-3 the closed flag text.
struct Options {
  UpSystem dialect;
  uint8_t header_style;
  std::string closed;
};

Options ReadOptions(uint8_t b) {
  static const std::string kClosed[] = {"** Closed **", "表示", "", "]"};
  return {(b & 1) != 0 ? UpSystem::KTXzmm : UpSystem::KTXmmm, static_cast<uint8_t>((b >> 1) & 1),
          kClosed[(b >> 2) & 3]};
}

enum class Way { kUsual, kLineByLine };

// The state after one way parsed the article at the log's start, "gave up"
// when the usual way declined and changed nothing, or the fatal message.
std::string Parse(std::string_view log, const Options& o, Way way) {
  platform::MemoryEnv env;
  Settings settings;
  settings.dialect = &DialectOf(o.dialect);
  settings.closed = o.closed;
  LogIndex index;
  index.Allocate(4, 1, 1);
  index.header_style = o.header_style;
  platform::DirEntry entry;
  entry.name = "pc.log";
  index.RegisterLogFile(entry);
  index.RegisterBoard("OLD");
  env.AddFile("/pc.log", log);
  logindex::LogReader reader;
  reader.Open(env.Open("/pc.log", platform::OpenMode::kRead), 0);
  logindex::SilentScanDisplay display;
  logindex::ScanContext scan(settings, index, display);
  scan.reader = &reader;
  std::string_view header;
  reader.Next(&header);
  index.log_file(0).lines = 1;
  scan.SetLine(header);
  const uint64_t after_header = reader.offset();
  try {
    if (way == Way::kLineByLine) {
      logindex::ParseArticleLineByLine(scan, 1);
    } else if (!logindex::ParseUsualArticle(scan, 1)) {
      bool untouched = reader.offset() == after_header && index.log_file(0).lines == 1 &&
                       index.article_count() == 0 && index.boards().size() == 1 &&
                       settings.newestseq == 0 && index.subject_style == 0 &&
                       index.header_style == o.header_style;
      if (!untouched) Finding("the usual way declined an article but changed the state");
      return "gave up";
    }
  } catch (const ProgramExit& exit) {
    return "fatal: " + exit.message;
  }
  std::string out = "line " + std::string(scan.line()) + " at " + std::to_string(reader.offset()) +
                    " lines " + std::to_string(index.log_file(0).lines) + "\n";
  for (const std::string& b : index.boards()) out += "board " + b + "\n";
  for (size_t i = 0; i < index.article_count(); ++i) {
    for (size_t k = 0; k < logindex::Record::kSize; ++k) {
      out += std::to_string(index.article(i).bytes()[k]) + " ";
    }
    out += "\n";
  }
  out += "dates " + std::to_string(settings.newestseq) + " " +
         std::to_string(settings.lastlogin) + " " + std::to_string(settings.historyseq) +
         " styles " + std::to_string(index.subject_style) + std::to_string(index.header_style);
  return out;
}

// Every date text of the log read both ways.
void CompareDates(std::string_view log) {
  while (!log.empty()) {
    size_t end = log.find('\n');
    std::string_view line = log.substr(0, end);
    log = end == std::string_view::npos ? std::string_view() : log.substr(end + 1);
    for (std::string_view label : {"Date :", "Date:", "Stamp  : "}) {
      std::optional<std::string_view> text = logindex::After(line, label);
      if (!text) continue;
      std::optional<uint32_t> usual = logindex::UsualDate(*text, logindex::StartsWith(line, "Lines: "));
      if (!usual) continue;
      logindex::DateReading walked = logindex::ReadDateByFields(*text, line);
      if (walked.fault != logindex::DateFault::kNone) {
        Finding("the walk over the fields rejects a date the shortcut reads", std::string(line));
      }
      if (walked.date != *usual) Finding("the two ways read a date differently", std::string(line));
    }
  }
}

}  // namespace

void FuzzOne(std::string_view data) {
  if (data.empty()) return;
  const Options options = ReadOptions(static_cast<uint8_t>(data[0]));
  std::string_view log = data.substr(1);
  CompareDates(log);
  // The scanner hands the parser a note header line only.
  std::string_view first = log.substr(0, log.find('\n'));
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  if (first.size() > 255 || !logindex::IsNoteHeaderLine(first, DialectOf(options.dialect))) return;
  std::string taken = Parse(log, options, Way::kUsual);
  if (taken == "gave up") return;
  std::string walked = Parse(log, options, Way::kLineByLine);
  if (taken != walked) {
    Finding("the usual way and the line-by-line way end differently",
            "usual:\n" + taken + "\nline by line:\n" + walked);
  }
}

}  // namespace tavi::fuzz
