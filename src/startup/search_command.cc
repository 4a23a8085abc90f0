/*
 * Runs the scan, then turns each hit of a record search into printable lines and gathers them in a
 * buffer that goes out in pieces. The scan comes first because the search reads the index and
 * views held by the App. Each printed line is a hit's place followed by its text, both passed
 * through PrintableLine.
 */
#include "startup/search_command.h"

#include "platform/printable_text.h"
#include "startup/scan_command.h"

namespace tavi {
namespace {

// The output is written in pieces of about this size: a search with many
// hits prints many lines.
constexpr size_t kOutputPiece = 64 * 1024;

}  // namespace

std::string HitPlace(const logindex::LogIndex& index, const RecordRef& record) {
  switch (record.kind) {
    case RecordKind::kArticle: {
      const logindex::ArticleRecord& a = index.article(record.number);
      // A board number past the board table gives "?" instead of an out-of-range read.
      std::string place = a.board() < index.boards().size() ? index.boards()[a.board()] : "?";
      place += ":" + std::to_string(a.note());
      if (a.response() != 0) place += "." + std::to_string(a.response());
      return place + ": ";
    }
    case RecordKind::kMail: return "mail:" + std::to_string(record.number + 1) + ": ";
    case RecordKind::kTopic: break;
  }
  return "topic:" + std::to_string(index.topic(record.number).number()) + ": ";
}

std::string PrintableLine(std::string_view line) { return platform::PrintableText(line, "\t"); }

bool RunSearchCommand(App& app, std::string_view netid, std::string_view pattern) {
  PrepareNamedNet(app, netid);
  ScanPreparedNet(app);
  const sjis::SearchPattern words(pattern);
  RecordSearch search(app.views, words, AllRecords(app.log_index), SearchOrder::kLogs);
  SearchHit hit;
  bool found = false;
  std::string out;
  while (search.Next(hit)) {
    found = true;
    // Built once per hit and repeated on each of its lines.
    const std::string place = PrintableLine(HitPlace(app.log_index, hit.record));
    for (int i : hit.lines) {
      out += place;
      out += PrintableLine(search.CapturedText(i));
      out += '\n';
    }
    // Tested after a whole hit, so a piece may exceed the limit by that hit's lines.
    if (out.size() >= kOutputPiece) {
      app.env.WriteOutput(out);
      out.clear();
    }
  }
  if (!out.empty()) app.env.WriteOutput(out);
  return found;
}

}  // namespace tavi
