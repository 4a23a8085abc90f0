// A deterministic generator of capture logs, shaped like what the macro
// systems write: each connection logs in, reads the new topics and mails,
// visits every board in order and reads what is new on it (base notes and
// responses, some closed, authorize-write-only or important, some deleted),
// and logs out. Text is Shift-JIS with CR LF line ends.
//
// Used by the tests, the demo net and the benchmarks.
#ifndef TAVI_TESTING_LOG_GENERATOR_H_
#define TAVI_TESTING_LOG_GENERATOR_H_

#include <cstdint>
#include <random>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "config/settings.h"

namespace tavi::logindex {

struct NetShape {
  uint32_t seed = 1;
  UpSystem dialect = UpSystem::KTXmmm;  // logs in the form of its row
  std::string netid = "pc";
  int days = 3;                 // one or more numbered logs per day
  int connections_per_day = 1;  // one log each
  int boards = 5;
  int articles = 60;            // captured articles, deleted ones included
  int mails = 6;
  int topics = 4;               // none where the dialect has none
  // Mails and topics in the full forms the host shows them, which the mail
  // and topic readers need: a mail's "To" and "Title  : " lines (on KTXasc
  // its "From: ", "Date: " and "Subject: " lines), a topic's "Author : "
  // line, the host's prompt after every text, and file mails (the host asks
  // whether to receive the file) among the mails. Off, mails and topics keep
  // the short forms of the first generated nets, which the scan reads alike;
  // on, the same seed gives other logs.
  bool host_forms = false;
  int file_mail_percent = 20;   // of the mails, with host_forms and not KTXasc
  int body_lines = 8;           // average lines of text per article
  int first_year = 1995;
  int first_month = 6;
  int first_day = 10;
};

// The largest net the limits allow: 15,000 articles in 100 logs over ten
// days, 24 boards, 200 mails and 200 topics, about 9 MB; 1 MB more still fits
// within logmax 16383.
NetShape LargestNet();

struct GeneratedLog {
  std::string name;
  std::string text;
  uint32_t stamp = 0;  // packed date-time of the log's last connection
  int64_t time = 0;    // the same moment in seconds since 1970 (as UTC)
};

// What a scan of the whole net must find.
struct NetTruth {
  size_t articles = 0;  // distinct board, note and response, deleted ones left out
  size_t captured = 0;  // article records before duplicates are removed
  size_t mails = 0;
  size_t file_mails = 0;  // among the mails
  size_t topics = 0;
  size_t boards = 0;
  uint32_t newest = 0;  // the newest article date
};

class LogGenerator {
 public:
  explicit LogGenerator(const NetShape& shape);

  // The whole net: every log of every day.
  std::vector<GeneratedLog> GenerateNet();
  // One more connection reading about `bytes` of new text, continuing the
  // net (note numbers and dates go on).
  std::string NextConnection(size_t bytes);

  const NetTruth& truth() const { return truth_; }

 private:
  struct Note {
    uint16_t number;
    uint16_t responses;
    uint16_t status;  // bit 0 closed, 1 authorize write only, 2 important
  };
  struct Board {
    std::string name;
    std::vector<Note> notes;
    uint16_t next_note;
  };

  struct Captured {
    uint16_t note, response, status;
    int64_t date;  // seconds since 1970-01-01
    std::string author;
  };

  std::string Connection(int articles, int mails, int topics);
  void Article(std::string& out, size_t board, const Captured& a, bool deleted);
  void Mail(std::string& out);
  void HostMail(std::string& out);
  void Topic(std::string& out);
  void HostTopic(std::string& out);
  void Body(std::string& out, int lines);
  // "95/06/10 12:34:56", "12:34pm 06/10/95", or "1995-06-10 12:34:56" (the
  // KTXzmm article form, which only a "Lines: " line carries).
  enum class DateForm { kSlashes, kTwelveHour, kLines };
  std::string DateText(int64_t t, DateForm form) const;
  std::string User();
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  bool Chance(int percent) { return Uniform(0, 99) < percent; }
  bool Asc() const { return dialect_.log_form == LogForm::kAsc; }
  bool Zmm() const { return dialect_.lines_headers; }

  NetShape shape_;
  const Dialect& dialect_;  // the row of shape_.dialect: what its logs look like
  std::mt19937 random_;
  std::vector<Board> boards_;
  std::vector<std::vector<Captured>> captured_;  // per board, not deleted
  std::set<std::tuple<size_t, uint16_t, uint16_t>> distinct_;
  int64_t now_ = 0;  // seconds since 1970-01-01
  int connection_ = 0;
  int mail_number_ = 1;
  int topic_number_ = 1;
  size_t bytes_ = 0;
  NetTruth truth_;
};

}  // namespace tavi::logindex

#endif  // TAVI_TESTING_LOG_GENERATOR_H_
