/*
 * Makes up the logs of a net as text, together with a tally of what a scanner ought to find in
 * them. GenerateNet walks the days and connections and hands each one its share of articles, mails
 * and topics; Connection writes them in the form of the chosen dialect. The clock, the boards with
 * their note counters, and the articles already shown live on in the generator, so a later log
 * continues the earlier ones and can repeat their articles. The tally is updated as the text is
 * written, so a change to what is written needs the matching change to the counts.
 */
#include "testing/log_generator.h"

#include <algorithm>
#include <cstdio>

#include "platform/packed_time.h"

namespace tavi::logindex {
namespace {

// Civil dates from and to days since 1970-01-01 (proleptic Gregorian).
struct Civil {
  int year, month, day, hour, minute, second, weekday;  // weekday 0 = Sunday
};

using platform::DaysFromCivil;

// Splits seconds since 1970 into calendar fields: 90061 is day 1 with 3661 seconds left, so 2
// January 1970, 01:01:01. The time must not be negative, as the division rounds toward zero and
// the remainder would be negative too.
Civil CivilFrom(int64_t t) {
  int64_t days = t / 86400, rest = t % 86400;
  platform::DateTime date = platform::CivilFromDays(days);
  Civil c{};
  c.weekday = platform::WeekdayOfDays(days);
  c.year = date.year;
  c.month = date.month;
  c.day = date.day;
  c.hour = static_cast<int>(rest / 3600);
  c.minute = static_cast<int>(rest / 60 % 60);
  c.second = static_cast<int>(rest % 60);
  return c;
}

constexpr int64_t kDay = 86400;
constexpr int64_t kHour = 3600;

// Boards beyond the end of this table reuse its names with their index added, see the constructor.
constexpr const char* kBoardNames[] = {
    "GENERAL", "NEWS",   "PC98",  "SOFT&HARD", "MUSIC",  "BOOKS", "TRAVEL", "FOOD",
    "GAMES",   "SF.FAN", "CHESS", "CAMERA",    "RADIO",  "CARS",  "TRAIN",  "MOVIE",
    "ANIME",   "SPORTS", "CODE",  "UNIX",      "MAC",    "NET",   "HELP",   "SYSOP"};

// The mail and topic writers draw an index from 0 to 9 as plain numbers, so this table must keep
// at least ten entries.
constexpr const char* kHandles[] = {"たろう", "はなこ", "ソフト屋", "表示係", "まさる",
                                    "Ken",    "のぞみ", "能登",     "Yuki",   "十兵衛"};

// Article picks by note number, so a note, its responses and any repeat of them share one title.
constexpr const char* kTitles[] = {"はじめまして", "表示がおかしい", "ソフトの件",
                                   "次回のオフ会", "Re: 質問です",   "能力の限界",
                                   "新しい機種",   "ROM の交換",     "日記"};

// Body lines: Japanese with the 5Ch trail byte (表, ソ, 能), ASCII, tabs.
constexpr const char* kLines[] = {
    "こんにちは。表示の件でご相談があります。",
    "ソフトウェアの設定を変えたら直りました。",
    "I tried it on my 9801 and it works fine.",
    "\tインデントされた行です。",
    "能力のある人に聞いてみるのが一番ですね。",
    "> 引用された前の発言です。",
    "> ソースを見せてもらえますか？",
    "では、また。",
    "PC-9801VM2 + HDD 40MB, MS-DOS 3.3C",
    "ＦＥＰは ATOK7 を使っています。",
    "",
    "ここで改行して段落を分けます。",
};

// Lines that look like the start of something else and must not be taken
// for it.
constexpr const char* kTraps[] = {
    "Note that this is not a note header.",
    "Number : 3 of them were sold out.",
    "<not a prompt> but angle brackets",
    "Date : some time next week",
    "-- 区切り線 --",
};

// Pads to two digits, 7 becoming "07"; a larger number is not cut to two.
std::string Two(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

uint32_t Packed(int64_t t) {
  Civil c = CivilFrom(t);
  return platform::PackDateTime({c.year, c.month, c.day, c.hour, c.minute, c.second});
}

// Every line of a log ends in CR LF; an empty text gives a blank line.
void Line(std::string& out, std::string_view text) {
  out += text;
  out += "\r\n";
}

}  // namespace

// Spread over 10 x 10 = 100 connections, this comes to 150 articles, 2 mails and 2 topics in each.
NetShape LargestNet() {
  NetShape shape;
  shape.days = 10;
  shape.connections_per_day = 10;
  shape.boards = 24;
  shape.articles = 15000;
  shape.mails = 200;
  shape.topics = 200;
  shape.body_lines = 14;
  return shape;
}

LogGenerator::LogGenerator(const NetShape& shape)
    : shape_(shape), dialect_(DialectOf(shape.dialect)), random_(shape.seed) {
  // The clock starts at 08:00 on the first day, the hour at which GenerateNet also places a day's
  // first connection.
  now_ = DaysFromCivil(shape.first_year, shape.first_month, shape.first_day) * kDay + 8 * kHour;
  // At least one board, since Connection draws a board index from 0 to the count less one.
  int count = std::clamp(shape.boards, 1, 255);
  for (int b = 0; b < count; ++b) {
    Board board;
    board.name = kBoardNames[b % std::size(kBoardNames)];
    // Keeps the names distinct once the table is used up: board 24 is "GENERAL24".
    if (b >= static_cast<int>(std::size(kBoardNames))) board.name += std::to_string(b);
    board.next_note = static_cast<uint16_t>(Uniform(1, 400));
    boards_.push_back(std::move(board));
  }
  // Runs parallel to boards_: the same index gives a board and the articles shown from it.
  captured_.resize(boards_.size());
}

std::string LogGenerator::User() {
  char b[16];
  std::snprintf(b, sizeof b, "PCS%05d", Uniform(1, 400));
  return b;
}

// Five past midnight and 9 seconds on 10 June 1995 reads "1995-06-10 00:05:09" as kLines, "12:05am
// 06/10/95" as kTwelveHour, which has no seconds and puts the month first, and "95/06/10 00:05:09"
// in the remaining form.
std::string LogGenerator::DateText(int64_t t, DateForm form) const {
  Civil c = CivilFrom(t);
  int y = c.year, mo = c.month, d = c.day, h = c.hour, mi = c.minute, s = c.second;
  if (form == DateForm::kLines) {
    return std::to_string(y) + "-" + Two(mo) + "-" + Two(d) + " " + Two(h) + ":" + Two(mi) + ":" +
           Two(s);
  }
  if (form == DateForm::kTwelveHour) {
    // Hours 0 and 12 both show as 12, told apart by am and pm; 15 shows as 03.
    int h12 = h % 12 == 0 ? 12 : h % 12;
    return Two(h12) + ":" + Two(mi) + (h < 12 ? "am " : "pm ") + Two(mo) + "/" + Two(d) + "/" +
           Two(y % 100);
  }
  return Two(y % 100) + "/" + Two(mo) + "/" + Two(d) + " " + Two(h) + ":" + Two(mi) + ":" + Two(s);
}

// Writes exactly `lines` lines, so that the count Article puts in its header stays true.
void LogGenerator::Body(std::string& out, int lines) {
  for (int i = 0; i < lines; ++i) {
    // Traps only inside the text: the line after one is always plain text.
    if (i > 0 && i + 1 < lines && Chance(4)) {
      Line(out, kTraps[Uniform(0, std::size(kTraps) - 1)]);
      Line(out, kLines[0]);
      // The trap and its plain line make two, so the index moves twice; the test above leaves room
      // for both.
      ++i;
      continue;
    }
    // Joins whole lines until there are at least 300 bytes. Only the first ten entries of kLines
    // are drawn, which leaves out the empty one that would add nothing.
    if (Chance(1)) {  // a line longer than the line buffer
      std::string longer;
      while (longer.size() < 300) longer += kLines[Uniform(0, 9)];
      Line(out, longer);
      continue;
    }
    Line(out, kLines[Uniform(0, std::size(kLines) - 1)]);
  }
}

// Note, response, status, author and date come from `a`, so a second call for the same article
// repeats its identity and header fields. The body is drawn anew each time, and its length with
// it.
void LogGenerator::Article(std::string& out, size_t board, const Captured& a, bool deleted) {
  const std::string& name = boards_[board].name;
  Line(out, std::string(dialect_.note_prefix) + std::to_string(a.note) + "(" + name + ")");
  std::string kind = a.response == 0 ? "[ BASENOTE ]"
                                     : "[ RESPONSE: " + std::to_string(a.response) + " ]";
  if (a.status & 1) kind += " ** Closed **";
  if (a.status & 2) kind += " ** Authorize write only **";
  if (a.status & 4) kind += " ** Important **";
  Line(out, kind);
  // A deleted article has only its two heading lines and this notice: no title, author, date or
  // body.
  if (deleted) {
    Line(out, "** 削除されています **");
    Line(out, "");
    return;
  }
  // The header lines the scanner reads (the date line) and those the lists
  // and the reader take the title and the author from: a "Title:" line, and
  // the author in the line that begins with "Lines" on a KTXzmm host (its
  // header style) and with "Bytes" on the others.
  std::string title = kTitles[a.note % std::size(kTitles)];
  std::string author = "Author: " + a.author + " (" + kHandles[(a.note + a.response) % std::size(kHandles)] + ")";
  int lines = std::max(1, shape_.body_lines + Uniform(-3, 3));
  // The body is made before the header is written, because the "Bytes" line above it gives its
  // size, line ends included.
  std::string body;
  Body(body, lines);
  std::string bytes = "Bytes: " + std::to_string(body.size());
  Line(out, "Title: " + title);
  if (Zmm()) {
    Line(out, "Lines: " + std::to_string(lines) + "  Date: " + DateText(a.date, DateForm::kLines) + "  " + author);
    // A response refers to the one just before it; response 1 refers to 0, the base note.
    if (a.response != 0) Line(out, "Response-To: " + std::to_string(a.response - 1));
  } else if (Asc()) {
    Line(out, "Subject: " + (a.response == 0 ? title : "Re: " + title));
    std::string to = a.response == 0 ? "new    " : "re:" + std::to_string(a.response - 1) + "  ";
    Line(out, "Comment: " + to + "Date : " + DateText(a.date, DateForm::kSlashes));
    Line(out, bytes + "  " + author);
  } else {
    Line(out, bytes + "  " + author + "  Date : " + DateText(a.date, DateForm::kSlashes));
  }
  // The line that ends the header (a KTXasc host shows none).
  if (!Asc()) Line(out, "");
  out += body;
  Line(out, "");
}

// Writes one mail dated between a minute and three days before the clock. Mail numbers run on
// across connections.
void LogGenerator::Mail(std::string& out) {
  if (shape_.host_forms) {
    // HostMail adds to the tally itself, so this path must leave before the count at the end.
    HostMail(out);
    return;
  }
  int64_t date = now_ - Uniform(60, 3 * 86400);
  if (Asc()) {
    Line(out, "メール番号 " + std::to_string(mail_number_++));
    // "From sender Sat Jun 10 12:34:56 1995"
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    Civil c = CivilFrom(date);
    Line(out, "From " + User() + " " + kWeekdays[c.weekday] + " " + kMonths[c.month - 1] + " " +
                  std::to_string(c.day) + " " + Two(c.hour) + ":" + Two(c.minute) + ":" +
                  Two(c.second) + " " + std::to_string(c.year));
  } else {
    Line(out, "Number : " + std::to_string(mail_number_++));
    Line(out, "Sender : " + User() + " (" + kHandles[Uniform(0, 9)] + ")");
    Line(out, "Stamp  : " + DateText(date, Chance(50) ? DateForm::kTwelveHour : DateForm::kSlashes));
  }
  Line(out, std::string("Subject: ") + kTitles[Uniform(0, std::size(kTitles) - 1)]);
  Body(out, Uniform(2, 6));
  Line(out, "");
  ++truth_.mails;
}

// Like Mail, leaves the host form and its count to another method.
void LogGenerator::Topic(std::string& out) {
  if (shape_.host_forms) {
    HostTopic(out);
    return;
  }
  Line(out, "Number : " + std::to_string(topic_number_++));
  Line(out, std::string("Subject: ") + kTitles[Uniform(0, std::size(kTitles) - 1)]);
  Line(out, "Sender : SYSOP");
  Line(out, "Stamp  : " + DateText(now_ - Uniform(60, 86400), Chance(50) ? DateForm::kTwelveHour : DateForm::kSlashes));
  Body(out, Uniform(2, 5));
  Line(out, "");
  ++truth_.topics;
}

// The host's prompts after a mail (KTXasc, the others) and after a topic,
// and its question before it sends a file mail.
constexpr const char* kAscMailPrompt = "(ヘルプ[?] 表示[番号] 返答[r] 終了[q])";
constexpr const char* kMailPrompt = "<s>ave, <r>eply, <d>elete, <n>ext, <q>uit : ";
constexpr const char* kTopicPrompt = "NEWS>";
constexpr const char* kFileMailQuestion = "受信しますか ? (y/n) : ";

constexpr const char* kFileNames[] = {"photo.lzh", "tavi_cfg.zip", "score.mid", "map.mag"};

void LogGenerator::HostMail(std::string& out) {
  int64_t date = now_ - Uniform(60, 3 * 86400);
  std::string sender = User();
  std::string handle = kHandles[Uniform(0, 9)];
  std::string title = kTitles[Uniform(0, std::size(kTitles) - 1)];
  if (Asc()) {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    Civil c = CivilFrom(date);
    std::string clock = Two(c.hour) + ":" + Two(c.minute) + ":" + Two(c.second);
    Line(out, "メール番号 " + std::to_string(mail_number_++));
    Line(out, "From " + sender + " " + kWeekdays[c.weekday] + " " + kMonths[c.month - 1] + " " +
                  std::to_string(c.day) + " " + clock + " " + std::to_string(c.year));
    // The tags for sender and title come from the dialect here, while Mail writes fixed ones.
    Line(out, std::string(dialect_.mail_sender_tag) + sender + " (" + handle + ")");
    Line(out, "To: " + User());
    Line(out, std::string("Date: ") + kWeekdays[c.weekday] + ", " + std::to_string(c.day) + " " +
                  kMonths[c.month - 1] + " " + std::to_string(c.year) + " " + clock + " +0900");
    Line(out, std::string(dialect_.mail_title_tag) + title);
    Line(out, "");
    Body(out, Uniform(2, 6));
    Line(out, kAscMailPrompt);
  } else {
    // Drawn only on this branch: the KTXasc form has no file mails.
    bool file_mail = Chance(shape_.file_mail_percent);
    std::string name = kFileNames[Uniform(0, std::size(kFileNames) - 1)];
    Line(out, "Number : " + std::to_string(mail_number_++));
    Line(out, std::string(dialect_.mail_sender_tag) + sender + " (" + handle + ")");
    Line(out, "Stamp  : " + DateText(date, Chance(50) ? DateForm::kTwelveHour : DateForm::kSlashes));
    Line(out, "To     : " + User());
    // A file mail carries the file's name in place of a title.
    Line(out, std::string(dialect_.mail_title_tag) + (file_mail ? name : title));
    Line(out, "");
    // Instead of a body there is the file's name and size, then the host's question with the
    // answer "n" on the same line. It counts both as a file mail and as a mail.
    if (file_mail) {
      Line(out, "ファイル名 : " + name + "  (" + std::to_string(Uniform(800, 90000)) + " バイト)");
      Line(out, std::string(kFileMailQuestion) + "n");
      ++truth_.file_mails;
    } else {
      Body(out, Uniform(2, 6));
    }
    Line(out, kMailPrompt);
  }
  ++truth_.mails;
}

void LogGenerator::HostTopic(std::string& out) {
  Line(out, "Number : " + std::to_string(topic_number_++));
  Line(out, std::string("Subject: ") + kTitles[Uniform(0, std::size(kTitles) - 1)]);
  Line(out, std::string("Author : SYSOP (") + kHandles[Uniform(0, 9)] + ")");
  Line(out, "Stamp  : " + DateText(now_ - Uniform(60, 86400), Chance(50) ? DateForm::kTwelveHour : DateForm::kSlashes));
  Line(out, "");
  Body(out, Uniform(2, 5));
  // The prompt closes the topic, where the plain form ends with a blank line.
  Line(out, kTopicPrompt);
  ++truth_.topics;
}

// Writes one whole connection: greeting, topics, mails, then the boards in order and the closing
// line. It moves the clock forward as it goes and brings the tally up to date before returning.
std::string LogGenerator::Connection(int articles, int mails, int topics) {
  std::string out;
  Line(out, "*** 接続しました ***");
  Line(out, Asc() ? "NOTES>>" : "Type [?] for help.");
  if (!Asc()) Line(out, Chance(50) ? " \bMAIN>" : "MAIN>");
  // Cleared before the loop, so a dialect without topics neither writes nor counts them.
  if (!dialect_.topics) topics = 0;
  for (int i = 0; i < topics; ++i) Topic(out);
  for (int i = 0; i < mails; ++i) Mail(out);
  if (!Asc()) Line(out, "MAIN>");

  // Spread the new articles over the boards.
  std::vector<int> per_board(boards_.size());
  // Each article falls on a random board, so the total is exact while a board may get none.
  for (int i = 0; i < articles; ++i) ++per_board[Uniform(0, static_cast<int>(boards_.size()) - 1)];
  for (size_t b = 0; b < boards_.size(); ++b) {
    Board& board = boards_[b];
    if (Asc()) {
      // A KTXasc host names a board here only when it has nothing new; its articles carry the
      // board name themselves. The other hosts show a prompt for every board, empty or not.
      if (per_board[b] == 0) Line(out, board.name + "....There are no new messages.");
    } else {
      Line(out, (Chance(50) ? " \b<" : "<") + board.name + ">");
    }
    for (int i = 0; i < per_board[b]; ++i) {
      now_ += Uniform(1, 4);
      std::vector<Captured>& seen = captured_[b];
      // A repeat uses up one of the board's articles. It adds to captured but not to distinct_, so
      // the two totals differ by the number of repeats.
      if (!seen.empty() && Chance(1)) {  // read again: a duplicate
        Article(out, b, seen[Uniform(0, static_cast<int>(seen.size()) - 1)], false);
        ++truth_.captured;
        continue;
      }
      Captured a;
      a.author = User();
      // Up to five hours before the clock, so articles are not in date order.
      a.date = now_ - Uniform(0, 5 * 3600);
      // A board without notes must start with one, as there is nothing yet to respond to.
      if (board.notes.empty() || Chance(30)) {
        uint16_t status = 0;
        if (Chance(5)) status |= 1;
        if (Chance(3)) status |= 2;
        if (Chance(3)) status |= 4;
        board.notes.push_back(Note{board.next_note++, 0, status});
        a.note = board.notes.back().number;
        a.response = 0;
        a.status = status;
      } else {
        // Mostly the recent notes get the responses.
        size_t n = board.notes.size();
        // Steps back from the newest note by the product of two draws, which favours small steps,
        // and stops at the oldest. With 4 notes, draws of 2 and 1 give index 3 - 2 = 1; draws of 5
        // and 3 give 15, held to 3, so index 0.
        size_t pick = n - 1 - std::min<size_t>(n - 1, static_cast<size_t>(Uniform(0, 5) * Uniform(0, 3)));
        Note& note = board.notes[pick];
        a.note = note.number;
        // Raised before use, so responses start at 1 and 0 stays the mark of a base note.
        a.response = ++note.responses;
        a.status = note.status;
      }
      bool deleted = Chance(3);
      Article(out, b, a, deleted);
      // A deleted article keeps the number it took, but it is neither counted nor offered for a
      // repeat.
      if (!deleted) {
        seen.push_back(a);
        ++truth_.captured;
        distinct_.insert({b, a.note, a.response});
        // The latest date has to be sought by comparison, since the last article written need not
        // be the newest.
        truth_.newest = std::max(truth_.newest, Packed(a.date));
      }
    }
    if (!Asc()) Line(out, Chance(50) ? "-- SCAN COMPLETED --" : " \b-- SCAN COMPLETED --");
  }
  Line(out, Asc() ? "##### 自動実行　終了 #####" : "-- DISCONNECTED --");
  // Assigned, not added: distinct_ already spans all connections so far.
  truth_.articles = distinct_.size();
  truth_.boards = boards_.size();
  // The running size, with captured, gives NextConnection its average.
  bytes_ += out.size();
  ++connection_;
  return out;
}

std::vector<GeneratedLog> LogGenerator::GenerateNet() {
  std::vector<GeneratedLog> logs;
  // At least 1, as share divides by it.
  int total = std::max(1, shape_.days * shape_.connections_per_day);
  // The difference of two rounded-down running totals, so the shares add up to the whole amount:
  // 10 over 4 connections gives 2, 3, 2, 3. The product is an int, so amount times total must fit
  // in one.
  auto share = [&](int amount, int i) { return amount * (i + 1) / total - amount * i / total; };
  int i = 0;
  for (int d = 0; d < shape_.days; ++d) {
    int64_t day = (DaysFromCivil(shape_.first_year, shape_.first_month, shape_.first_day) + d) * kDay;
    Civil c = CivilFrom(day);
    std::string stem = shape_.netid + Two(c.month) + Two(c.day);
    for (int k = 0; k < shape_.connections_per_day; ++k, ++i) {
      // Connections start 90 minutes apart from 08:00, the third at 11:00. If an earlier one ran
      // past that, the clock stays where it is and never goes back.
      now_ = std::max(now_, day + 8 * kHour + int64_t{90} * 60 * k);
      GeneratedLog log;
      // pc0610.log, pc0610.lo2, pc0610.003, ...
      char extension[16];
      std::snprintf(extension, sizeof extension, ".%03d", k + 1);
      log.name = stem + (k == 0 ? ".log" : k == 1 ? ".lo2" : extension);
      log.text = Connection(share(shape_.articles, i), share(shape_.mails, i), share(shape_.topics, i));
      // Taken after Connection has moved the clock, so the stamp is the time the log ends, not
      // when it began.
      log.stamp = Packed(now_);
      log.time = now_;
      logs.push_back(std::move(log));
    }
  }
  return logs;
}

// Makes a further connection of roughly `bytes` bytes, articles only. The size per article is the
// average over all text so far, prompts and mails included, or 700 before any article was
// captured: 70000 bytes then asks for 100 articles. A request below the average gives a connection
// with no articles.
std::string LogGenerator::NextConnection(size_t bytes) {
  size_t per_article = truth_.captured == 0 ? 700 : bytes_ / truth_.captured;
  int articles = static_cast<int>(bytes / std::max<size_t>(per_article, 1));
  // Sets the new connection two hours after the last activity.
  now_ += 2 * kHour;
  return Connection(articles, 0, 0);
}

}  // namespace tavi::logindex
