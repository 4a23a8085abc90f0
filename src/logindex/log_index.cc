/*
 * Keeps article, mail and topic records in one memory block, beside the list of logs they refer to
 * by number and a list of board names. Allocate gives each table fixed room, records are filled in
 * at a table's end and then counted, and Compact later closes the gaps between the tables.
 * ComputeNewFlags needs the articles already sorted.
 */
#include "logindex/log_index.h"

#include <cstring>

#include "base/exit_program.h"
#include "config/settings.h"
#include "sjis/sjis.h"

namespace tavi::logindex {

void LogIndex::Allocate(size_t logmax, size_t mailmax, size_t topicmax) {
  logmax_ = logmax;
  mailmax_ = mailmax;
  topicmax_ = topicmax;
  area_ = AllocateParagraphs(logmax + mailmax + topicmax);
  new_flags_ = ParagraphBlock();
  // Clear derives the table starts from the limits, so they are set first: room for 100, 20 and 10
  // puts mails at slot 100 and topics at slot 120.
  Clear();
}

void LogIndex::Release() {
  ReleaseParagraphs(area_);
  ReleaseParagraphs(new_flags_);
  logmax_ = mailmax_ = topicmax_ = 0;
  Clear();
}

void LogIndex::Clear() {
  mail_base_ = logmax_;
  topic_base_ = logmax_ + mailmax_;
  article_count_ = mail_count_ = topic_count_ = 0;
  new_article_count_ = 0;
  log_files_.clear();
  boards_.clear();
  names_ascending_ = true;
  last_found_ = 0;
  subject_style = header_style = 0;
}

// The slot is not counted yet: until the count grows, a further call clears and returns the same
// one.
ArticleRecord& LogIndex::NextArticle() {
  ArticleRecord& r = article(article_count_);
  r.Clear();
  return r;
}

MailRecord& LogIndex::NextMail() {
  MailRecord& r = mail(mail_count_);
  r.Clear();
  return r;
}

TopicRecord& LogIndex::NextTopic() {
  TopicRecord& r = topic(topic_count_);
  r.Clear();
  return r;
}

void LogIndex::SetCounts(size_t articles, size_t mails, size_t topics) {
  article_count_ = articles;
  mail_count_ = mails;
  topic_count_ = topics;
}

int LogIndex::FindLogFile(std::string_view lowered_name) const {
  // The scan looks the logs up in name order, which is mostly the table's
  // order: the entry after the one found last is tried first. That is only
  // sound while no name can stand twice, which names in strictly ascending
  // order guarantee.
  if (names_ascending_) {
    for (size_t k : {last_found_ + 1, last_found_}) {
      // The bounds check also covers a last_found_ left past the end by a removal.
      if (k < log_files_.size() && log_files_[k].lowered == lowered_name) {
        last_found_ = k;
        return static_cast<int>(k);
      }
    }
  }
  for (size_t k = 0; k < log_files_.size(); ++k) {
    if (log_files_[k].lowered == lowered_name) {
      last_found_ = k;
      return static_cast<int>(k);
    }
  }
  return -1;
}

size_t LogIndex::RegisterLogFile(const platform::DirEntry& found) {
  std::string lowered = sjis::Lowered(found.name);
  int k = FindLogFile(lowered);
  if (k >= 0) {
    // A known log keeps its number, so records that refer to it stay valid.
    LogFileEntry& e = log_files_[k];
    e.name = found.name;  // the case on disk may have changed
    e.stamp = found.info.stamp;
    e.size = static_cast<uint32_t>(found.info.size);
    return static_cast<size_t>(k);
  }
  if (log_files_.size() >= kMaxLogFiles) ExitProgram("ログファイルが多すぎます");
  // Compares with the last entry, so it must run before the push, and before lowered is moved
  // away.
  NoteAddedName(lowered);
  LogFileEntry e;
  e.name = found.name;
  e.lowered = std::move(lowered);
  e.stamp = found.info.stamp;
  e.size = static_cast<uint32_t>(found.info.size);
  log_files_.push_back(std::move(e));
  return log_files_.size() - 1;
}

void LogIndex::NoteAddedName(std::string_view lowered) {
  // An equal name clears the flag too; it then stays down until Clear.
  if (!log_files_.empty() && !(log_files_.back().lowered < lowered)) names_ascending_ = false;
}

void LogIndex::AddLoadedLogFile(LogFileEntry entry) {
  entry.lowered = sjis::Lowered(entry.name);
  NoteAddedName(entry.lowered);
  log_files_.push_back(std::move(entry));
}

namespace {

// Drops the records of log k from one table, renumbering log last to k; the
// log file number sits at byte `at` of each record.
size_t DropLogRecords(Record* records, size_t count, size_t at, uint8_t k, uint8_t last) {
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    uint8_t log = records[i].U8(at);
    if (log == k) continue;
    if (kept != i) records[kept] = records[i];
    if (log == last) records[kept].SetU8(at, k);
    ++kept;
  }
  return kept;
}

}  // namespace

// Fills the gap with the last log and renumbers its records to match: of logs 0 to 4, removing 1
// turns 4 into 1. When k is itself the last, its records are only dropped. k must be a registered
// number.
void LogIndex::RemoveLogFile(size_t k) {
  uint8_t last = static_cast<uint8_t>(log_files_.size() - 1);
  uint8_t kk = static_cast<uint8_t>(k);
  article_count_ = DropLogRecords(articles(), article_count_, 1, kk, last);
  mail_count_ = DropLogRecords(mails(), mail_count_, 0, kk, last);
  topic_count_ = DropLogRecords(topics(), topic_count_, 0, kk, last);
  if (k != last) {
    log_files_[k] = std::move(log_files_[last]);
    names_ascending_ = false;
  }
  log_files_.pop_back();
}

size_t LogIndex::RegisterOtherBoard(std::string_view name) {
  for (size_t b = 0; b < boards_.size(); ++b) {
    if (boards_[b] == name) return last_board_ = b;
  }
  if (boards_.size() >= kMaxBoards) ExitProgram("ボード名が多すぎます");
  boards_.emplace_back(name);
  return last_board_ = boards_.size() - 1;
}

void LogIndex::Compact() {
  size_t a = article_count_, m = mail_count_, t = topic_count_;
  auto* slots = reinterpret_cast<Record*>(area_.data());
  // Only the first 12 bytes of a mail or topic carry anything.
  for (size_t i = 0; i < m; ++i) {
    // Slots only move down, so going from the first up overwrites none still to be read. Mails go
    // before topics, which may land on the mails' old slots.
    if (a + i != mail_base_ + i) std::memmove(&slots[a + i], &slots[mail_base_ + i], 12);
  }
  for (size_t i = 0; i < t; ++i) {
    if (a + m + i != topic_base_ + i) {
      std::memmove(&slots[a + m + i], &slots[topic_base_ + i], 12);
    }
  }
  mail_base_ = a;
  topic_base_ = a + m;
  ResizeParagraphs(area_, a + m + t);
  logmax_ = mailmax_ = topicmax_ = 0;  // nothing more can be added
}

void LogIndex::ComputeNewFlags(uint32_t lastlogin) {
  size_t count = article_count_;
  // One byte per article, 16 to a paragraph, plus one for the remainder: 33 articles get 3.
  new_flags_ = AllocateParagraphs(count / 16 + 1);
  auto* flag = reinterpret_cast<uint8_t*>(new_flags_.data());
  const ArticleRecord* records = articles();
  // The board and note of the article most recently found new; none yet.
  bool any_new = false;
  uint8_t newest_board = 0;
  uint16_t newest_note = 0;
  size_t new_count = 0;
  // Runs backwards to meet responses before their base note, which sorts first as response 0. A
  // response newer than lastlogin thus flags its older base note too, but not older responses.
  for (size_t i = count; i-- > 0;) {
    const ArticleRecord& r = records[i];
    uint8_t is_new = 0;
    if (r.date() > lastlogin) {
      is_new = 1;
      any_new = true;
      newest_board = r.board();
      newest_note = r.note();
    } else if (any_new && r.response() == 0 && newest_board == r.board() &&
               newest_note == r.note()) {
      is_new = 1;
    }
    flag[i] = is_new;
    new_count += is_new;
  }
  new_article_count_ = new_count;
}

void AllocateLogIndex(const Settings& settings, LogIndex& index) {
  // A negative setting gives an empty table; cast directly, it would become a huge count.
  auto size = [](int16_t v) { return v < 0 ? size_t{0} : static_cast<size_t>(v); };
  index.Allocate(size(settings.logmax), size(settings.mailmax), size(settings.topicmax));
}

}  // namespace tavi::logindex
