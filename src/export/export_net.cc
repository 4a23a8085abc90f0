#include "export/export_net.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "base/exit_program.h"
#include "platform/printable_text.h"
#include "export/captured_date.h"
#include "export/export_progress.h"
#include "export/file_replacement.h"
#include "export/mail_date.h"
#include "export/mail_header.h"
#include "export/mbox_message.h"
#include "logindex/log_text.h"
#include "platform/cp932_to_utf8.h"
#include "platform/unique_names.h"
#include "record/article_loader.h"
#include "record/author_line.h"
#include "record/list_rows.h"
#include "record/mail_topic_log.h"
#include "record/note_summary.h"
#include "record/record_text.h"

namespace tavi {
namespace {

using logindex::StartsWith;

// How long an export waits for another one of the same net and directory
// before it says so.
constexpr int kLockMomentMs = 500;
constexpr std::string_view kIdDomain = "@tavi>";
// The lines an article's header may take.
constexpr int kOddHeaderLines = 11;

std::string InDirectory(std::string_view dir, std::string_view name) {
  std::string path(dir);
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path + std::string(name);
}

// Tries for a moment first, so that the waiting message appears only if the lock is busy for
// longer; the second attempt has no time limit. The one check at the end covers a failure of
// either attempt.
std::unique_ptr<platform::FileLock> LockExport(platform::Env& env, const std::string& path) {
  platform::LockAttempt attempt = env.LockFile(path, kLockMomentMs);
  if (attempt.busy) {
    env.WriteError(std::string(kWaitingForExport) + "\n");
    attempt = env.LockFile(path, std::nullopt);
  }
  if (!attempt.lock) ExitProgram(path + " がオープンできません");
  return std::move(attempt.lock);
}

// Drops spaces at both ends, not tabs. For " Hello " from is 1 and the last letter is at 5, so 5 +
// 1 - 1 = 5 characters remain; text of spaces alone gives an empty view.
std::string_view Trimmed(std::string_view text) {
  size_t from = text.find_first_not_of(' ');
  if (from == std::string_view::npos) return {};
  return text.substr(from, text.find_last_not_of(' ') + 1 - from);
}

// The text after `tag` on the first of the text's first `lines` lines that
// begins with it.
std::optional<std::string_view> Tagged(const RecordText& text, int lines, std::string_view tag) {
  for (int i = 0; i < std::min(lines, text.line_count()); ++i) {
    std::string_view line = text.line(i);
    if (StartsWith(line, tag)) return Trimmed(line.substr(tag.size()));
  }
  return std::nullopt;
}

bool BeginsWithRe(std::string_view title) {
  return title.size() >= 3 && (title[0] == 'R' || title[0] == 'r') &&
         (title[1] == 'E' || title[1] == 'e') && title[2] == ':';
}

std::string Number(uint32_t n) { return std::to_string(n); }

class Exporter {
 public:
  Exporter(const ViewParts& views, std::string_view dir)
      : env_(views.screen.env),
        settings_(views.screen.settings),
        index_(views.index),
        dir_(dir),
        text_(env_, settings_, index_, views.screen.line),
        progress_(env_, index_.article_count() + index_.mail_count() + index_.topic_count()) {
    if (!utf8_.available()) ExitProgram("CP932 から UTF-8 への変換ができません");
  }

  ExportCounts Run() {
    RemoveTemporaries();
    size_t article = 0;
    for (size_t board = 0; board < index_.boards().size(); ++board) {
      FileReplacement file(env_, BoardPath(index_.boards()[board]));
      NoteSummary note;
      for (; article < index_.article_count() && index_.article(article).board() == board; ++article) {
        const logindex::ArticleRecord& record = index_.article(article);
        if (article == 0 || index_.article(article - 1).board() != board ||
            index_.article(article - 1).note() != record.note()) {
          note = SummarizeNote(index_, article);
        }
        Write(file, ArticleMessage(article, note));
        ++counts_.articles;
      }
      Commit(file);
      Written(file.path());
    }
    FileReplacement mails(env_, InDirectory(dir_, MailFileName(settings_.netid)));
    for (size_t mail = 0; mail < index_.mail_count(); ++mail, ++counts_.mails) {
      Write(mails, MailMessage(mail));
    }
    Commit(mails);
    FileReplacement topics(env_, InDirectory(dir_, TopicFileName(settings_.netid)));
    for (size_t topic = 0; topic < index_.topic_count(); ++topic, ++counts_.topics) {
      Write(topics, TopicMessage(topic));
    }
    Commit(topics);
    counts_.replaced = utf8_.replaced();
    return counts_;
  }

 private:
  // What killed runs left: they may have been writing boards this run has
  // not (a board renamed since, a net rescanned from other logs).
  void RemoveTemporaries() {
    for (const platform::DirEntry& e : env_.ListDirectory(dir_)) {
      if (!IsExportTemporary(settings_.netid, e.name)) continue;
      env_.RemoveUniqueFiles(
          InDirectory(dir_, e.name.substr(0, e.name.size() - platform::kUniqueSuffixLength)));
    }
  }

  // The board's file: its own name, numbered when that is a file this run
  // wrote already (two names the file system takes for one: bytes the locale
  // has no character for, two codes of one character).
  std::string BoardPath(std::string_view board) {
    const std::string name = BoardFileName(settings_.netid, board);
    std::string path = InDirectory(dir_, name);
    for (int n = 2; WrittenBefore(path); ++n) path = InDirectory(dir_, NumberedFileName(name, n));
    return path;
  }
  bool WrittenBefore(const std::string& path) {
    auto info = env_.Stat(path);
    return info && written_.contains({info->device, info->inode});
  }
  void Written(const std::string& path) {
    if (auto info = env_.Stat(path)) written_.insert({info->device, info->inode});
  }

  void Write(FileReplacement& file, const MboxMessage& message) {
    out_.clear();
    AppendMboxMessage(out_, message);
    file.Write(out_);
    progress_.Advance();
  }
  void Commit(FileReplacement& file) {
    file.Commit();
    ++counts_.files;
  }

  // A header value: converted by a converter of its own, so that the count
  // is that of the texts (the title and the names stand in them too).
  std::string HeaderText(std::string_view sjis) { return header_utf8_.Convert(sjis); }
  std::string NetAtom() { return AtomText(settings_.netid); }

  // What every message has: the writer, the date (as captured, found in the
  // text's first `date_lines` lines), the text and where it came from.
  MboxMessage Common(const Author& author, uint32_t date, DateLine where, int date_lines, uint8_t log,
                     uint32_t offset) {
    MboxMessage m;
    m.address = AtomText(author.id.empty() ? "********" : author.id) + "@" + NetAtom();
    m.writer_name = HeaderText(author.handle);
    m.date = CapturedDate(text_, date_lines, where, index_.header_style != 0, *settings_.dialect, date);
    m.offset_minutes = env_.LocalOffsetMinutes(m.date);
    m.fields.emplace_back("X-Tavi-Net", HeaderText(settings_.netid));
    m.fields.emplace_back("X-Tavi-Log", HeaderText(index_.log_files()[log].name));
    m.fields.emplace_back("X-Tavi-Offset", Number(offset));
    for (int i = 0; i < text_.line_count(); ++i) {
      utf8_.AppendConverted(m.text, text_.line(i));
      m.text += '\n';
    }
    return m;
  }

  // Needs only the numbers, not an article in the index, so a response can refer to a base note
  // that was never captured. Note 12, response 1 of GENERAL in net pc gives
  // "<pc.GENERAL.12.1@tavi>".
  std::string ArticleId(uint8_t board, uint16_t note, uint16_t response) {
    return "<" + NetAtom() + "." + AtomText(index_.boards()[board]) + "." + Number(note) + "." +
           Number(response) + std::string(kIdDomain);
  }

  // A record the reader refuses, and why.
  void KeptAsCaptured(uint8_t log, uint32_t offset, std::string_view why) {
    ++counts_.as_captured;
    progress_.Note(platform::PrintableText(index_.log_files()[log].name) + " " + Number(offset) + ": " +
                   std::string(why) + " (exported as captured)\n");
  }

  MboxMessage ArticleMessage(size_t article, const NoteSummary& note) {
    const logindex::ArticleRecord& r = index_.article(article);
    bool whole = text_.LoadArticle(article, note);
    if (!whole) KeptAsCaptured(r.log_file(), r.offset(), kOddHeader);
    // The writer as the lists take it, from the line that carries it (on a
    // KTXasc host the reader's header ends at an earlier line; in a text
    // kept as captured, it is the first line of the kind before an empty one).
    Author author = text_.author();
    std::string_view prefix = AuthorLinePrefix(index_.header_style != 0);
    int author_lines = whole ? text_.header_lines() + 1 : text_.line_count();
    for (int i = 0; i < std::min(text_.line_count(), author_lines); ++i) {
      if (!whole && text_.line(i).empty()) break;
      if (StartsWith(text_.line(i), prefix)) {
        author = ParseAuthorLine(text_.line(i));
        break;
      }
    }
    MboxMessage m = Common(author, r.date(), DateLine::kArticle, author_lines, r.log_file(), r.offset());
    // The captured subject, else the title, a response's answering it; in a
    // text kept as captured, from the lines that would have been its header.
    const int header = whole ? text_.header_lines() : kOddHeaderLines;
    if (auto subject = Tagged(text_, header, "Subject:")) {
      m.subject = HeaderText(*subject);
    } else {
      std::string title(Tagged(text_, header, "Title:").value_or(""));
      if (r.response() != 0 && !BeginsWithRe(title)) title = "Re: " + title;
      m.subject = HeaderText(title);
    }
    m.message_id = ArticleId(r.board(), r.note(), r.response());
    if (r.response() != 0) m.replies_to = ArticleId(r.board(), r.note(), 0);
    m.fields.emplace_back("X-Tavi-Board", HeaderText(index_.boards()[r.board()]));
    m.fields.emplace_back("X-Tavi-Note", Number(r.note()));
    m.fields.emplace_back("X-Tavi-Response", Number(r.response()));
    return m;
  }

  // Identifies a mail or topic by log file and offset, since the host's own topic numbers can
  // repeat.
  std::string PlaceId(std::string_view kind, uint8_t log, uint32_t offset) {
    return "<" + NetAtom() + "." + std::string(kind) + "." +
           AtomText(index_.log_files()[log].name) + "." + Number(offset) + std::string(kIdDomain);
  }

  MboxMessage MailMessage(size_t mail) {
    const logindex::MailRecord& r = index_.mail(mail);
    if (!text_.LoadMail(mail)) KeptAsCaptured(r.log_file(), r.offset(), kLogBroken);
    bool asc = settings_.dialect->log_form == LogForm::kAsc;
    MboxMessage m = Common(text_.author(), r.date(), asc ? DateLine::kMailbox : DateLine::kStamp,
                           text_.header_lines(), r.log_file(), r.offset());
    std::string_view tag = settings_.dialect->mail_title_tag;
    m.subject = HeaderText(Tagged(text_, text_.header_lines(), tag).value_or(""));
    m.message_id = PlaceId("mail", r.log_file(), r.offset());
    m.fields.emplace_back("X-Tavi-Mail", Number(static_cast<uint32_t>(mail + 1)));
    return m;
  }

  MboxMessage TopicMessage(size_t topic) {
    const logindex::TopicRecord& r = index_.topic(topic);
    text_.LoadTopic(topic);
    MboxMessage m = Common(text_.author(), r.date(), DateLine::kStamp, text_.line_count(), r.log_file(),
                           r.offset());
    m.subject = HeaderText(Tagged(text_, text_.line_count(), "Subject: ").value_or(""));
    m.message_id = PlaceId("topic", r.log_file(), r.offset());
    m.fields.emplace_back("X-Tavi-Topic", Number(r.number()));
    return m;
  }

  platform::Env& env_;
  const Settings& settings_;
  const logindex::LogIndex& index_;
  std::string dir_;
  platform::Cp932ToUtf8 utf8_;
  platform::Cp932ToUtf8 header_utf8_;
  RecordText text_;
  ExportProgress progress_;
  ExportCounts counts_;
  std::string out_;
  std::set<std::pair<uint64_t, uint64_t>> written_;  // device and inode of each board file
};

}  // namespace

ExportCounts ExportNet(const ViewParts& views, std::string_view dir) {
  platform::Env& env = views.screen.env;
  const std::string lock_path = InDirectory(dir, ExportLockName(views.screen.settings.netid));
  auto lock = LockExport(env, lock_path);
  ExportCounts counts = Exporter(views, dir).Run();
  // Removed while held: an export waiting for it then locks a file of its
  // own (a lock is always taken on the file at the path).
  env.Remove(lock_path);
  return counts;
}

std::string ExportSummary(const ExportCounts& c, std::string_view dir) {
  char counts[160];
  std::snprintf(counts, sizeof counts, "%zu articles, %zu mails, %zu topics exported to %zu files in ",
                c.articles, c.mails, c.topics, c.files);
  char replaced[96];
  std::snprintf(replaced, sizeof replaced, ", %zu byte sequences replaced by U+FFFD", c.replaced);
  std::string summary = counts + std::string(dir) + replaced;
  if (c.as_captured > 0) summary += ", " + std::to_string(c.as_captured) + " records exported as captured";
  return summary + "\n";
}

}  // namespace tavi
