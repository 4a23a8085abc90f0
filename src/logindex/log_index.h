// The index of one net: the record area with the article, mail and topic
// tables, the log file table, the board table, the two style bytes and the
// new flags. It lives from the net's opening to its closing; the index dates
// stay in the settings record.
//
// While a scan runs, article i is in slot i, mail i in slot logmax + i and
// topic i in slot logmax + mailmax + i. Compact() moves mails and topics to
// follow the articles and shrinks the area to exactly the records in use, so
// the whole index is a few plain blocks that can be moved out at once.
#ifndef TAVI_LOGINDEX_LOG_INDEX_H_
#define TAVI_LOGINDEX_LOG_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/memory_services.h"
#include "logindex/records.h"
#include "platform/env.h"

namespace tavi {
struct Settings;
}

namespace tavi::logindex {

inline constexpr size_t kMaxLogFiles = 255;
inline constexpr size_t kMaxBoards = 255;

struct LogFileEntry {
  std::string name;     // as found in the log directory, without directory
  std::string lowered;  // the name lower-cased, for every comparison
  uint32_t stamp = 0;   // modification stamp when last registered
  uint32_t size = 0;    // bytes read up to, when last registered
  uint32_t lines = 0;   // lines read from the start of the file so far
};

class LogIndex {
 public:
  // Takes the record area for the given capacities; the tables start empty.
  void Allocate(size_t logmax, size_t mailmax, size_t topicmax);
  // Gives back every block and name.
  void Release();
  // Empties every table (the area and capacities stay).
  void Clear();

  size_t logmax() const { return logmax_; }
  size_t mailmax() const { return mailmax_; }
  size_t topicmax() const { return topicmax_; }

  size_t article_count() const { return article_count_; }
  size_t mail_count() const { return mail_count_; }
  size_t topic_count() const { return topic_count_; }

  ArticleRecord& article(size_t i) { return Slot<ArticleRecord>(i); }
  const ArticleRecord& article(size_t i) const { return Slot<ArticleRecord>(i); }
  MailRecord& mail(size_t i) { return Slot<MailRecord>(mail_base_ + i); }
  const MailRecord& mail(size_t i) const { return Slot<MailRecord>(mail_base_ + i); }
  TopicRecord& topic(size_t i) { return Slot<TopicRecord>(topic_base_ + i); }
  const TopicRecord& topic(size_t i) const { return Slot<TopicRecord>(topic_base_ + i); }

  // The first slot of each kind, for whole-table moves (load, save, sort).
  ArticleRecord* articles() { return &Slot<ArticleRecord>(0); }
  MailRecord* mails() { return &Slot<MailRecord>(mail_base_); }
  TopicRecord* topics() { return &Slot<TopicRecord>(topic_base_); }
  const ArticleRecord* articles() const { return &Slot<ArticleRecord>(0); }
  const MailRecord* mails() const { return &Slot<MailRecord>(mail_base_); }
  const TopicRecord* topics() const { return &Slot<TopicRecord>(topic_base_); }

  // A cleared record in the next free slot; the caller fills it and then
  // commits it with the Add... call. The caller has checked the capacity.
  ArticleRecord& NextArticle();
  MailRecord& NextMail();
  TopicRecord& NextTopic();
  void AddArticle() { ++article_count_; }
  void AddMail() { ++mail_count_; }
  void AddTopic() { ++topic_count_; }
  void SetCounts(size_t articles, size_t mails, size_t topics);

  // The log file table.
  const std::vector<LogFileEntry>& log_files() const { return log_files_; }
  LogFileEntry& log_file(size_t k) { return log_files_[k]; }
  // Finds an entry by lower-cased name; -1 when absent.
  int FindLogFile(std::string_view lowered_name) const;
  // Registers a found file: an existing entry takes the new stamp and size,
  // a new one is added with line counter 0. Fatal at the 256th entry.
  size_t RegisterLogFile(const platform::DirEntry& found);
  // Entries as read from a saved index: room for all of them first, then
  // one call per entry.
  void ReserveLogFiles(size_t count) { log_files_.reserve(count); }
  void AddLoadedLogFile(LogFileEntry entry);
  // Drops the records of log k; the last entry moves into slot k and its
  // records are renumbered.
  void RemoveLogFile(size_t k);

  // The board table, in order of first appearance. Fatal at the 256th name.
  const std::vector<std::string>& boards() const { return boards_; }
  size_t RegisterBoard(std::string_view name) {
    // Articles come in runs of one board: the board found last goes first,
    // compared in line (names are short).
    if (last_board_ < boards_.size()) {
      const std::string& last = boards_[last_board_];
      if (last.size() == name.size()) {
        size_t i = 0;
        while (i < name.size() && last[i] == name[i]) ++i;
        if (i == name.size()) return last_board_;
      }
    }
    return RegisterOtherBoard(name);
  }
  void AddLoadedBoard(std::string name) { boards_.push_back(std::move(name)); }

  uint8_t subject_style = 0;
  uint8_t header_style = 0;
  // The colour of the version banner, set from the fill level by the scan.
  uint16_t status_attribute = 0;
  // The progress mark counter of the scans; kept from net to net.
  uint16_t progress_marks = 0;

  // Moves mails and topics behind the articles and shrinks the area.
  void Compact();
  // One flag per article: new when its date is after lastlogin; a base note
  // is new too when one of its captured responses is.
  void ComputeNewFlags(uint32_t lastlogin);
  bool IsNew(size_t i) const { return static_cast<uint8_t>(new_flags_.data()[i]) != 0; }
  // How many flags the last ComputeNewFlags set.
  size_t NewArticleCount() const { return new_article_count_; }

  // Whole blocks, for moving the index out while a child runs.
  ParagraphBlock& record_area() { return area_; }
  ParagraphBlock& new_flag_block() { return new_flags_; }

 private:
  // Keeps names_ascending_ true only while names come in ascending order.
  void NoteAddedName(std::string_view lowered);

  template <typename T>
  T& Slot(size_t i) {
    return reinterpret_cast<T*>(area_.data())[i];
  }
  size_t RegisterOtherBoard(std::string_view name);
  template <typename T>
  const T& Slot(size_t i) const {
    return reinterpret_cast<const T*>(area_.data())[i];
  }

  ParagraphBlock area_;
  ParagraphBlock new_flags_;
  size_t logmax_ = 0, mailmax_ = 0, topicmax_ = 0;
  size_t mail_base_ = 0, topic_base_ = 0;
  size_t article_count_ = 0, mail_count_ = 0, topic_count_ = 0;
  size_t new_article_count_ = 0;
  std::vector<LogFileEntry> log_files_;
  // Every lowered name is greater than the one before it (so none repeats),
  // and the entry last found by FindLogFile, which it tries the next of first.
  bool names_ascending_ = true;
  mutable size_t last_found_ = 0;
  std::vector<std::string> boards_;
  size_t last_board_ = 0;
};

// Takes the record area of a net being opened, sized by logmax, mailmax and
// topicmax (already checked by the net opening).
void AllocateLogIndex(const Settings& settings, LogIndex& index);

}  // namespace tavi::logindex

#endif  // TAVI_LOGINDEX_LOG_INDEX_H_
