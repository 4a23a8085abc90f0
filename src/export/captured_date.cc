#include "export/captured_date.h"

#include <algorithm>
#include <optional>

#include "export/mail_date.h"
#include "logindex/log_text.h"
#include "logindex/parse_date.h"

namespace tavi {
namespace {

using logindex::StartsWith;

constexpr std::string_view kStamp = "Stamp  : ";

// The date text of a line and the line it is read in, as the index reads it.
std::optional<platform::DateTime> DateOf(std::string_view line, DateLine where, bool lines_headers,
                                         const Dialect& dialect) {
  switch (where) {
    case DateLine::kArticle: {
      // The title and the subject come before the date line and may hold
      // anything.
      if (StartsWith(line, "Title:") || StartsWith(line, "Subject:")) return std::nullopt;
      std::optional<std::string_view> text = logindex::After(line, lines_headers ? "Date:" : "Date :");
      if (!text && dialect.lines_headers) text = logindex::After(line, "Date:");
      if (!text) return std::nullopt;
      return logindex::ReadDateTime(*text, line);
    }
    case DateLine::kStamp:
      if (!StartsWith(line, kStamp)) return std::nullopt;
      return logindex::ReadDateTime(line.substr(kStamp.size()), line);
    case DateLine::kMailbox:
      if (!StartsWith(line, "From ")) return std::nullopt;
      return logindex::ReadDateTime(line, line);
  }
  return std::nullopt;
}

}  // namespace

platform::DateTime CapturedDate(const RecordText& text, int lines, DateLine where, bool lines_headers,
                                const Dialect& dialect, uint32_t indexed) {
  // The kind line and the note line of an article hold no date.
  for (int i = where == DateLine::kArticle ? 2 : 0; i < std::min(lines, text.line_count()); ++i) {
    std::optional<platform::DateTime> date = DateOf(text.line(i), where, lines_headers, dialect);
    if (!date) continue;
    // A line the reader cut at the screen's width may hold part of the
    // date: only one that agrees with the index is taken.
    if (platform::PackDateTime(*date) == indexed) return MailDateTime(*date);
    break;
  }
  return MailDateTime(indexed);
}

}  // namespace tavi
