// What a host dialect (`upsystem`) decides, one row per dialect: the form of
// its capture logs, which the scan, the lists, the readers and the export
// follow, and the requests its host takes, which the writers follow. The
// code asks the row for a field and never compares dialects: a new dialect
// is a new row of the table in dialect.cc.
#ifndef TAVI_CONFIG_DIALECT_H_
#define TAVI_CONFIG_DIALECT_H_

#include <cstdint>
#include <span>
#include <string_view>

namespace tavi {

// The built-in dialects, by which tests and the log generator name a row.
enum class UpSystem : uint8_t {
  KTXmmm,
  cctmmm,
  wtmmm,
  m3_auto,  // "3m_auto"
  mu,
  KTXasc,
  KTXzmm,
  KTXmash,
};

enum class LogForm : uint8_t {
  // Board prompts "<BOARD>" (or " \b<BOARD>"); mails and topics opened by
  // "Number : " with a "Stamp  : " date; a line after an article's author
  // line; the host's "Res:"/"Bas:" prompts after a text.
  kUsual,
  // Board prompts "BOARD....There are no new messages."; mails opened by
  // "メール番号" with a "From" date line, their text ended by the host's
  // prompt line; no topics; nothing after an article's author line.
  kAsc,
};

// The pad record that posts a topic.
enum class TopicRecord : uint8_t { kNone, kN /* "*N" */, kTP /* "*TP" */ };
// The pad record that changes the handle.
enum class HandleRecord : uint8_t { kNone, kHA /* "*HA" */, kHD /* "*HD" */ };

struct Dialect {
  UpSystem id;
  std::string_view name;  // as the `upsystem` setting spells it

  // The capture logs.
  LogForm log_form;
  std::string_view note_prefix;  // an article's first line: prefix, note number, "(BOARD)"
  bool lines_headers;            // "Lines: 8  Date: ..." headers from the first article on
  std::string_view mail_sender_tag;  // the mail header lines of the sender and the title
  std::string_view mail_title_tag;
  bool topics;                   // the host has topics to read
  std::string_view topics_item;  // the main menu's item for them

  // The requests the host takes.
  TopicRecord topic_record;
  HandleRecord handle_record;
  bool handle_closed_at_once;  // "*HA" closed at once, whatever follows
  bool memos;                  // "*MEMO"
  bool profiles;               // "*PR"
  bool close_requests;         // a base note closed by its opener
  bool delete_requests;        // a response deleted by its writer
  bool response_files;         // "*RF", the responses of the boards the rf file lists
  bool text_records;           // "*M", "*N", "*TP" and "*B" hold a text ended by "."
};

std::span<const Dialect> Dialects();
// The built-in row of `id`.
const Dialect& DialectOf(UpSystem id);
// The row `name` spells (as `upsystem` does, case and all), or null.
const Dialect* DialectNamed(std::string_view name);

}  // namespace tavi

#endif  // TAVI_CONFIG_DIALECT_H_
