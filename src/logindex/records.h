// The 16-byte records of the index: articles, mails and topics. They are
// kept as raw little-endian bytes, exactly as they stand in the index file,
// so that a table is one contiguous block that loads, saves and moves whole.
#ifndef TAVI_LOGINDEX_RECORDS_H_
#define TAVI_LOGINDEX_RECORDS_H_

#include <cstddef>
#include <cstdint>

namespace tavi::logindex {

class Record {
 public:
  static constexpr size_t kSize = 16;

  uint8_t U8(size_t at) const { return bytes_[at]; }
  uint16_t U16(size_t at) const {
    return static_cast<uint16_t>(bytes_[at] | (bytes_[at + 1] << 8));
  }
  uint32_t U32(size_t at) const {
    return static_cast<uint32_t>(bytes_[at]) | (static_cast<uint32_t>(bytes_[at + 1]) << 8) |
           (static_cast<uint32_t>(bytes_[at + 2]) << 16) |
           (static_cast<uint32_t>(bytes_[at + 3]) << 24);
  }
  void SetU8(size_t at, uint8_t v) { bytes_[at] = v; }
  void SetU16(size_t at, uint16_t v) {
    bytes_[at] = static_cast<uint8_t>(v);
    bytes_[at + 1] = static_cast<uint8_t>(v >> 8);
  }
  void SetU32(size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) bytes_[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  void Clear() {
    for (auto& b : bytes_) b = 0;
  }
  const uint8_t* bytes() const { return bytes_; }
  uint8_t* bytes() { return bytes_; }

 private:
  uint8_t bytes_[kSize];
};
static_assert(sizeof(Record) == Record::kSize);

// Article record: board, log file, note, response, date, log offset, flags.
class ArticleRecord : public Record {
 public:
  static constexpr uint16_t kClosed = 0x2000;
  static constexpr uint16_t kAuthorizeWriteOnly = 0x4000;
  static constexpr uint16_t kImportant = 0x8000;
  // A note's status as the lists and the reader take it: bits 12-15, the
  // three flags above and the top bit of a responds-to number (bits 0-12).
  static constexpr uint16_t kStatusMask = 0xF000;

  uint8_t board() const { return U8(0); }
  uint8_t log_file() const { return U8(1); }
  uint16_t note() const { return U16(2); }
  uint16_t response() const { return U16(4); }
  uint32_t date() const { return U32(6); }
  uint32_t offset() const { return U32(10); }
  uint16_t flags() const { return U16(14); }
  void set_board(uint8_t v) { SetU8(0, v); }
  void set_log_file(uint8_t v) { SetU8(1, v); }
  void set_note(uint16_t v) { SetU16(2, v); }
  void set_response(uint16_t v) { SetU16(4, v); }
  void set_date(uint32_t v) { SetU32(6, v); }
  void set_offset(uint32_t v) { SetU32(10, v); }
  void set_flags(uint16_t v) { SetU16(14, v); }
};

// Mail record: log file at 0, date at 4, log offset at 8; the rest reserved.
// Topic record: the same, with the topic number at 2.
class MailRecord : public Record {
 public:
  uint8_t log_file() const { return U8(0); }
  uint32_t date() const { return U32(4); }
  uint32_t offset() const { return U32(8); }
  void set_log_file(uint8_t v) { SetU8(0, v); }
  void set_date(uint32_t v) { SetU32(4, v); }
  void set_offset(uint32_t v) { SetU32(8, v); }
};

class TopicRecord : public MailRecord {
 public:
  uint16_t number() const { return U16(2); }
  void set_number(uint16_t v) { SetU16(2, v); }
};

static_assert(sizeof(ArticleRecord) == Record::kSize);
static_assert(sizeof(TopicRecord) == Record::kSize);

}  // namespace tavi::logindex

#endif  // TAVI_LOGINDEX_RECORDS_H_
