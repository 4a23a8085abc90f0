#include "logindex/index_file.h"

#include <array>
#include <cstring>

#include "base/exit_program.h"
#include "base/file_services.h"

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

uint8_t GetU8(File& f) {
  unsigned char b;
  ReadBlock(&b, 1, 1, f);
  return b;
}
uint16_t GetU16(File& f) {
  unsigned char b[2];
  ReadBlock(b, 1, 2, f);
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}
uint32_t GetU32(File& f) {
  unsigned char b[4];
  ReadBlock(b, 1, 4, f);
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}
std::string GetName(File& f) {
  std::string name(GetU8(f), '\0');
  if (!name.empty()) ReadBlock(name.data(), 1, name.size(), f);
  return name;
}

// Reads a table's count and records straight into its slots (a large table
// in one read, past the file's buffer).
size_t GetRecords(File& f, Record* slots, size_t capacity, const char* too_many) {
  size_t count = GetU16(f);
  if (count > capacity) ExitProgram(too_many);
  if (count > 0) ReadBlock(slots, Record::kSize, count, f);
  return count;
}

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

std::string IndexLockPath(const Settings& settings) {
  return settings.idxdir + settings.netid + "tavi.lck";
}

IndexLock LockIndex(platform::Env& env, const Settings& settings, ScanDisplay& display) {
  std::string path = IndexLockPath(settings);
  platform::LockAttempt attempt = env.LockFile(path, kLockMomentMs);
  if (attempt.busy) {
    display.ShowWaiting(kWaitingForLock);
    attempt = env.LockFile(path, std::nullopt);
  }
  if (!attempt.lock) ExitProgram(path + " がオープンできません");
  return IndexLock(std::move(attempt.lock));
}

void LoadIndex(platform::Env& env, Settings& settings, LogIndex& index, ScanDisplay& display) {
  auto opened = File::TryOpen(env, IndexFilePath(settings), "rb");
  if (!opened) return;
  File& f = *opened;
  char head[23];
  ReadBlock(head, 1, sizeof head, f);
  if (std::string_view(head, kIndexHeader.size()) != kIndexHeader) {
    ExitProgram("目次ファイルが違います");
  }
  Settings& s = settings;
  s.lastlogin = GetU32(f);
  s.newestseq = GetU32(f);
  s.historyseq = GetU32(f);
  if (head[20] != kIndexVersion) {
    display.DrawFrame("目次ファイルバージョンアップ");
    return;
  }
  size_t logs = GetU8(f);
  index.ReserveLogFiles(logs);
  for (size_t n = logs; n > 0; --n) {
    LogFileEntry e;
    e.stamp = GetU32(f);
    e.size = GetU32(f);
    e.lines = GetU32(f);
    e.name = GetName(f);
    index.AddLoadedLogFile(std::move(e));
  }
  for (size_t n = GetU8(f); n > 0; --n) index.AddLoadedBoard(GetName(f));
  size_t a = GetRecords(f, index.articles(), index.logmax(), "logmax を大きくして下さい");
  size_t m = GetRecords(f, index.mails(), index.mailmax(), "mailmax を大きくして下さい");
  size_t t = GetRecords(f, index.topics(), index.topicmax(), "topicmax を大きくして下さい");
  index.SetCounts(a, m, t);
  index.subject_style = GetU8(f);
  index.header_style = GetU8(f);
  char trailer[16];
  ReadBlock(trailer, 1, sizeof trailer, f);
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

void WriteIndex(platform::Env& env, const Settings& settings, const LogIndex& index,
                const IndexLock&) {
  std::string path = IndexFilePath(settings);
  std::string prefix = path + "~";
  env.RemoveUniqueFiles(prefix);
  // A new name, created exclusively: nothing planted at a temporary name is
  // ever written through.
  std::string temporary;
  std::unique_ptr<platform::RawFile> file = env.CreateUniqueFile(prefix, &temporary);
  if (!file) ExitProgram(temporary + " がオープンできません");
  auto table = [](std::string& out, size_t count) { PutU16(out, static_cast<uint16_t>(count)); };
  auto write = [&](std::string_view bytes) {
    return file->Write(bytes.data(), bytes.size()) == bytes.size();
  };
  auto records = [&](const Record& first, size_t count) {
    return write(std::string_view(reinterpret_cast<const char*>(first.bytes()), count * Record::kSize));
  };
  std::string head = IndexHead(settings, index);
  table(head, index.article_count());
  std::string mails, topics, tail;
  table(mails, index.mail_count());
  table(topics, index.topic_count());
  PutU8(tail, index.subject_style);
  PutU8(tail, index.header_style);
  tail += kIndexTrailer;
  bool ok = write(head) && records(*index.articles(), index.article_count()) && write(mails) &&
            records(*index.mails(), index.mail_count()) && write(topics) &&
            records(*index.topics(), index.topic_count()) && write(tail);
  // The rename keeps a killed run from leaving a broken index: the old file
  // is replaced only once every byte is written. The sync makes the same
  // hold across a power loss on every file system, not only those that
  // write a file replaced by rename first: the index also holds the dates
  // that say what is new, which no rescan gives back. It costs about 2 ms,
  // paid only when something changed.
  ok = ok && file->Sync();
  file.reset();  // closed before the rename
  if (!ok || !env.Rename(temporary, path)) {
    env.Remove(temporary);
    ExitProgram(WriteFailed(path));
  }
}

}  // namespace tavi::logindex
