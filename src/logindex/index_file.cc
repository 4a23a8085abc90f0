#include "logindex/index_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "screen/file_services.h"
#include "startup/exit_program.h"

namespace tavi::logindex {
namespace {

constexpr std::string_view kDamaged = "目次ファイルが破壊されています";

void PutU8(std::string& out, uint8_t v) { out.push_back(static_cast<char>(v)); }
void PutU16(std::string& out, uint16_t v) {
  PutU8(out, static_cast<uint8_t>(v));
  PutU8(out, static_cast<uint8_t>(v >> 8));
}
void PutU32(std::string& out, uint32_t v) {
  PutU16(out, static_cast<uint16_t>(v));
  PutU16(out, static_cast<uint16_t>(v >> 16));
}
void PutName(std::string& out, std::string_view name) {
  name = name.substr(0, 255);
  PutU8(out, static_cast<uint8_t>(name.size()));
  out.append(name);
}

constexpr std::string_view kReadFailed = "読み込みに失敗しました";

// Reads the index from its raw file: the small fields from one buffer, the
// record tables straight into their slots, so each record is copied once and
// a large table costs one system call.
class IndexReader {
 public:
  explicit IndexReader(platform::RawFile& raw) : raw_(raw) {}

  void Take(void* out, size_t n) {
    auto* to = static_cast<char*>(out);
    size_t k = std::min(n, end_ - pos_);
    std::memcpy(to, buffer_ + pos_, k);
    pos_ += k;
    to += k;
    n -= k;
    if (n == 0) return;
    if (n >= sizeof buffer_) {
      if (raw_.Read(to, n) != n) ExitProgram(std::string(kReadFailed));
      return;
    }
    pos_ = 0;
    end_ = raw_.Read(buffer_, sizeof buffer_);
    if (end_ < n) ExitProgram(std::string(kReadFailed));
    std::memcpy(to, buffer_, n);
    pos_ = n;
  }
  uint8_t U8() {
    unsigned char b;
    Take(&b, 1);
    return b;
  }
  uint16_t U16() {
    unsigned char b[2];
    Take(b, 2);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
  }
  uint32_t U32() {
    unsigned char b[4];
    Take(b, 4);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
  }
  std::string Name() {
    std::string name(U8(), '\0');
    if (!name.empty()) Take(name.data(), name.size());
    return name;
  }
  // A table's count and records, read straight into its slots.
  size_t Records(Record* slots, size_t capacity, const char* too_many) {
    size_t count = U16();
    if (count > capacity) ExitProgram(too_many);
    if (count > 0) Take(slots, count * Record::kSize);
    return count;
  }

 private:
  platform::RawFile& raw_;
  // Holds the head of the file and the small tables; the records beyond it
  // bypass it.
  char buffer_[4096];
  size_t pos_ = 0, end_ = 0;
};

// The highest value of each byte position over the records: one vector
// maximum per record.
std::array<uint8_t, Record::kSize> HighestBytes(const Record* records, size_t count) {
  using Bytes = uint8_t __attribute__((vector_size(Record::kSize)));
  Bytes highest{};
  for (size_t i = 0; i < count; ++i) {
    Bytes bytes;
    std::memcpy(&bytes, records[i].bytes(), sizeof bytes);
    highest = bytes > highest ? bytes : highest;
  }
  std::array<uint8_t, Record::kSize> out;
  std::memcpy(out.data(), &highest, sizeof highest);
  return out;
}

// A record naming a log file or board the file does not list would send
// every reader out of the tables: the file is as damaged as a bad trailer.
void CheckReferences(const LogIndex& index) {
  size_t logs = index.log_files().size(), boards = index.boards().size();
  size_t a = index.article_count(), m = index.mail_count(), t = index.topic_count();
  auto articles = HighestBytes(index.articles(), a);
  auto mails = HighestBytes(index.mails(), m);
  auto topics = HighestBytes(index.topics(), t);
  bool bad = (a > 0 && (articles[1] >= logs || articles[0] >= boards)) ||
             (m > 0 && mails[0] >= logs) || (t > 0 && topics[0] >= logs);
  if (bad) ExitProgram(std::string(kDamaged));
}

}  // namespace

std::string IndexFilePath(const Settings& settings) {
  return settings.idxdir + settings.netid + "tavi.idx";
}

void LoadIndex(App& app, LogIndex& index, ScanDisplay& display) {
  std::unique_ptr<platform::RawFile> raw =
      app.env.Open(IndexFilePath(app.settings), platform::OpenMode::kRead);
  if (!raw) return;
  IndexReader f(*raw);
  char head[23];
  f.Take(head, sizeof head);
  if (std::string_view(head, kIndexHeader.size()) != kIndexHeader) {
    ExitProgram("目次ファイルが違います");
  }
  Settings& s = app.settings;
  s.lastlogin = f.U32();
  s.newestseq = f.U32();
  s.historyseq = f.U32();
  if (head[20] != kIndexVersion) {
    display.DrawFrame("目次ファイルバージョンアップ");
    return;
  }
  size_t logs = f.U8();
  index.ReserveLogFiles(logs);
  for (size_t n = logs; n > 0; --n) {
    LogFileEntry e;
    e.stamp = f.U32();
    e.size = f.U32();
    e.lines = f.U32();
    e.name = f.Name();
    index.AddLoadedLogFile(std::move(e));
  }
  for (size_t n = f.U8(); n > 0; --n) index.AddLoadedBoard(f.Name());
  size_t a = f.Records(index.articles(), index.logmax(), "logmax を大きくして下さい");
  size_t m = f.Records(index.mails(), index.mailmax(), "mailmax を大きくして下さい");
  size_t t = f.Records(index.topics(), index.topicmax(), "topicmax を大きくして下さい");
  index.SetCounts(a, m, t);
  index.subject_style = f.U8();
  index.header_style = f.U8();
  char trailer[16];
  f.Take(trailer, sizeof trailer);
  if (std::string_view(trailer, sizeof trailer) != kIndexTrailer) {
    ExitProgram(std::string(kDamaged));
  }
  CheckReferences(index);
  display.DrawFrame("");
}

std::string IndexHead(const Settings& settings, const LogIndex& index) {
  std::string out(kIndexHeader);
  out.push_back(kIndexVersion);
  out += "\r\n";
  PutU32(out, settings.lastlogin);
  PutU32(out, settings.newestseq);
  PutU32(out, settings.historyseq);
  PutU8(out, static_cast<uint8_t>(index.log_files().size()));
  for (const LogFileEntry& e : index.log_files()) {
    PutU32(out, e.stamp);
    PutU32(out, e.size);
    PutU32(out, e.lines);
    PutName(out, e.name);
  }
  PutU8(out, static_cast<uint8_t>(index.boards().size()));
  for (const std::string& b : index.boards()) {
    PutName(out, b);
  }
  return out;
}

void WriteIndex(App& app, const LogIndex& index) {
  std::string path = IndexFilePath(app.settings);
  std::string temporary = path + "~";
  auto opened = File::TryOpen(app.env, temporary, "wb");
  if (!opened) ExitProgram(path + " がオープンできません");
  File& f = *opened;
  auto table = [](std::string& out, size_t count) { PutU16(out, static_cast<uint16_t>(count)); };
  auto records = [](const Record& first, size_t count) {
    return std::string_view(reinterpret_cast<const char*>(first.bytes()), count * Record::kSize);
  };
  std::string head = IndexHead(app.settings, index);
  table(head, index.article_count());
  std::string mails, topics, tail;
  table(mails, index.mail_count());
  table(topics, index.topic_count());
  PutU8(tail, index.subject_style);
  PutU8(tail, index.header_style);
  tail += kIndexTrailer;
  bool ok = f.Write(head) && f.Write(records(*index.articles(), index.article_count())) &&
            f.Write(mails) && f.Write(records(*index.mails(), index.mail_count())) &&
            f.Write(topics) && f.Write(records(*index.topics(), index.topic_count())) &&
            f.Write(tail);
  // The rename keeps a killed run from leaving a broken index: the old file
  // is replaced only once every byte is written. The sync makes the same
  // hold across a power loss on every file system, not only those that
  // write a file replaced by rename first: the index also holds the dates
  // that say what is new, which no rescan gives back. It costs about 2 ms,
  // paid only when something changed.
  ok = ok && f.Sync();
  opened.reset();  // closed before the rename
  if (!ok || !app.env.Rename(temporary, path)) {
    app.env.Remove(temporary);
    ExitProgram("書き込みに失敗しました");
  }
}

}  // namespace tavi::logindex
