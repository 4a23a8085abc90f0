#include "record/article_loader.h"

#include <algorithm>
#include <string>

#include "base/exit_program.h"
#include "logindex/log_text.h"
#include "pager/display_line_reader.h"
#include "record/article_header.h"
#include "record/article_log.h"
#include "record/author_line.h"
#include "record/end_of_article.h"
#include "record/list_rows.h"
#include "sjis/sjis.h"

namespace tavi {
namespace {

using logindex::StartsWith;

// Header lines 0..10: a twelfth would be needed.
constexpr int kLastHeaderLine = 10;

bool Contains(std::string_view text, std::string_view word) {
  return sjis::Find(text, word) != sjis::npos;
}

class Loading {
 public:
  Loading(const RecordParts& parts, size_t article, bool refuse, File log)
      : parts_(parts),
        refuse_(refuse),
        settings_(parts.settings),
        pager_(parts.pager),
        record_(parts.index.article(article)),
        header_style_(parts.index.header_style != 0),
        tests_(ScannerLineTests(settings_)),
        log_(std::move(log)) {
    options_.presscode = settings_.presscode;
    options_.show_reading = parts.show_reading;
    options_.ends_article = [this](std::string_view earlier, std::string_view later) {
      return EndsArticle(earlier, later, tests_);
    };
  }

  // Returns false for an article kept as text.
  bool Run() {
    int header_lines = ReadHeader();
    int total = odd_ && ended_ ? header_lines : ReadBody(header_lines);
    // A buffer smaller than the header keeps what fits; an article that
    // ends right after its header shows no more than it keeps.
    pager_.total_lines = std::min(total, pager_.capacity);
    pager_.header_lines = odd_ ? 0 : std::min(header_lines, pager_.total_lines);
    return !odd_;
  }

 private:
  bool Read() {
    continued_ = cut_;
    return ReadDisplayLine(log_, parts_.line, pager_.block, options_, &cut_);
  }
  std::string_view line() const { return parts_.line.view(); }
  // Lines past the buffer's capacity are not kept (a `viewlinemax` smaller
  // than the header).
  void Store(int i, std::string_view text, LineContinuation continued = LineContinuation::kNone) {
    if (i < pager_.capacity) pager_.SetLine(i, text, continued);
  }
  // False (when the caller keeps odd articles) at the end of the log.
  bool ReadHeaderLine() {
    if (Read()) return true;
    if (refuse_) ExitProgram(std::string(kLogRewritten));
    odd_ = ended_ = true;
    return false;
  }
  // An odd header read so far becomes the first lines of the text.
  int KeepAsText(int lines) {
    odd_ = true;
    if (lines > 0 && !ended_) previous_ = line();
    return lines;
  }

  // Returns H; leaves the last header line in previous_.
  int ReadHeader() {
    const NoteSummary& note = parts_.reading.note;
    bool base_note = false;
    int i = 0;
    for (;; ++i) {
      if (i > kLastHeaderLine) {
        if (refuse_) ExitProgram(std::string(kOddHeader));
        return KeepAsText(i);
      }
      if (!ReadHeaderLine()) return KeepAsText(i);
      std::string_view text = line();
      if (StartsWith(text, kBaseNoteTag)) {
        Store(i, BaseNoteHeaderLine(note.response_count, note.status, settings_));
        cut_ = LineContinuation::kNone;  // the tag line is shown as made here, whole
        base_note = true;
        continue;
      }
      if (StartsWith(text, kResponseTag)) {
        Store(i, ResponseHeaderLine(record_.response(), note.response_count, note.status,
                                    settings_));
        cut_ = LineContinuation::kNone;
        base_note = false;
        continue;
      }
      Store(i, text, continued_);
      if (StartsWith(text, AuthorLinePrefix(header_style_)) || Contains(text, "Date") ||
          Contains(text, "Author")) {
        parts_.reading.author = ParseAuthorLine(text);
        // A response on a host with "Lines" headers goes on to its
        // "Response-To" line.
        if (base_note || !header_style_) break;
      } else if (header_style_ && StartsWith(text, "Response-To")) {
        break;
      }
    }
    ++i;
    LineContinuation continued = LineContinuation::kNone;
    if (settings_.dialect->log_form == LogForm::kAsc) {
      previous_.clear();
    } else {
      if (!ReadHeaderLine()) return KeepAsText(i);
      previous_ = line();
      continued = continued_;
    }
    Store(i, previous_, continued);
    return i + 1;
  }

  // Returns T.
  int ReadBody(int header_lines) {
    pager_.block = EncodedBlock{};
    for (int i = header_lines;; ++i) {
      if (!Read()) {
        if (i == header_lines) return header_lines;
        return EndsArticle(previous_, "", tests_) ? i - 1 : i;
      }
      if (i >= pager_.capacity) {
        Store(pager_.capacity - 1, kOutOfBuffer);
        return pager_.capacity;
      }
      std::string_view text = line();
      Store(i, text, continued_);
      // The line that ends the article and the one after it are not shown.
      if (EndsArticle(previous_, text, tests_)) return i - 1;
      previous_ = text;
    }
  }

  const RecordParts& parts_;
  bool refuse_;  // an odd article ends the program, as the reader has it
  bool odd_ = false;
  bool ended_ = false;  // the log ended inside the header
  const Settings& settings_;
  PagerBuffer& pager_;
  const logindex::ArticleRecord& record_;
  bool header_style_;
  CaptureLineTests tests_;
  File log_;
  DisplayLineOptions options_;
  std::string previous_;
  // How the line after the one read last stands to it, and how that one
  // stands to the one read before.
  LineContinuation cut_ = LineContinuation::kNone;
  LineContinuation continued_ = LineContinuation::kNone;
};

}  // namespace

namespace {

File ArticleLog(const RecordParts& parts, size_t article) {
  return OpenArticleLog(parts.env, parts.settings, parts.index, article, "rb");
}

}  // namespace

void LoadArticle(const RecordParts& parts, size_t article) {
  Loading(parts, article, true, ArticleLog(parts, article)).Run();
}

bool LoadArticleOrKeepAsText(const RecordParts& parts, size_t article) {
  return Loading(parts, article, false, ArticleLog(parts, article)).Run();
}

bool LoadArticleOrKeepAsText(const RecordParts& parts, size_t article, File log) {
  return Loading(parts, article, false, std::move(log)).Run();
}

}  // namespace tavi
