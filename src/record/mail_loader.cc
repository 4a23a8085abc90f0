#include "record/mail_loader.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/exit_program.h"
#include "logindex/log_text.h"
#include "pager/display_line_reader.h"
#include "record/author_line.h"
#include "record/mail_topic_log.h"
#include "record/pager_text.h"

namespace tavi {
namespace {

using logindex::StartsWith;

constexpr std::string_view kTitleTag = "Title  : ";
constexpr std::string_view kAscSubjectTag = "Subject: ";

}  // namespace

namespace {

// `refuse`: a broken header ends the program, as the reader has it; else the
// mail is kept as captured (no fixed header) and false returned.
bool Load(const RecordParts& parts, bool refuse, File log) {
  bool whole = true;
  auto broken = [&] {
    if (refuse) ExitProgram(std::string(kLogBroken));
    whole = false;
  };
  const Settings& settings = parts.settings;
  const bool asc = settings.dialect->log_form == LogForm::kAsc;
  PagerText text(parts, std::move(log),
                 [&settings](std::string_view line) { return EndsMailText(line, settings); });
  // The header's last line: the title line, or on KTXasc the subject line
  // taken up as line 3.
  const int header_end = asc ? 3 : 4;
  for (int k = 0;; ++k) {
    if (!text.Read()) {
      if (k <= header_end) broken();
      break;
    }
    if (k > 0 && text.Ends()) {
      if (k <= header_end) broken();
      break;
    }
    if (!text.Fits(k)) break;
    std::string_view line = text.line();
    if (k == 0) {
      char first[64];
      std::snprintf(first, sizeof first, "メール %ld of %zu", parts.reading.current_mail + 1,
                    parts.index.mail_count());
      text.Store(k, first);
      continue;
    }
    if (asc) {
      if (k == 2) parts.reading.author = ParseAuthorLine(line);
      if (k == 3) {
        // The lines between the third and the subject line are not shown.
        bool read = true;
        do {
          read = text.Read();
        } while (read && !StartsWith(text.line(), kAscSubjectTag));
        if (!read) {
          broken();
          break;
        }
        text.Store(k, text.line());
        text.SetHeaderLines(5);
        continue;
      }
    } else {
      if (k == 1) parts.reading.author = ParseAuthorLine(line);
      if (k == 4) {
        if (StartsWith(line, kTitleTag)) {
          text.SetHeaderLines(6);
        } else {
          broken();
        }
      } else if (StartsWith(line, kFileMailQuestion)) {
        text.Store(k, kFileMailNotice);
        break;
      }
    }
    text.Store(k, line);
  }
  if (!whole) text.SetHeaderLines(0);
  text.Finish();
  return whole;
}

File MailLog(const RecordParts& parts) {
  size_t mail = static_cast<size_t>(parts.reading.current_mail);
  return OpenMailLog(parts.env, parts.settings, parts.index, mail, "rb");
}

}  // namespace

void LoadMail(const RecordParts& parts) { Load(parts, true, MailLog(parts)); }

bool LoadMailOrKeepAsText(const RecordParts& parts) { return Load(parts, false, MailLog(parts)); }

bool LoadMailOrKeepAsText(const RecordParts& parts, File log) {
  return Load(parts, false, std::move(log));
}

}  // namespace tavi
