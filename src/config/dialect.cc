/*
 * Holds the table of host dialects and the lookups over it. The table is a compile-time constant,
 * so the references, pointers and span handed out stay valid for the whole run, and a row can be
 * identified by its address. Rows may agree in all but id and name, as wtmmm and mu do, so a row's
 * other fields do not tell which dialect it is. The initializers must follow the order in which
 * Dialect declares its fields, or the table does not compile; a field left out of a row would
 * silently become zero, false or empty.
 */
#include "config/dialect.h"

#include <algorithm>

namespace tavi {
namespace {

using LF = LogForm;
using TR = TopicRecord;
using HR = HandleRecord;

// clang-format off
constexpr Dialect kDialects[] = {
    {.id = UpSystem::KTXmmm, .name = "KTXmmm", .log_form = LF::kUsual, .note_prefix = "Note ",
     .lines_headers = false, .mail_sender_tag = "Sender : ", .mail_title_tag = "Title  : ",
     .topics = true, .topics_item = "topics", .topic_record = TR::kN, .handle_record = HR::kHA,
     .handle_closed_at_once = false, .memos = false, .profiles = true, .close_requests = true,
     .delete_requests = false, .response_files = true, .text_records = true},
    {.id = UpSystem::cctmmm, .name = "cctmmm", .log_form = LF::kUsual, .note_prefix = "Note ",
     .lines_headers = false, .mail_sender_tag = "Sender : ", .mail_title_tag = "Title  : ",
     .topics = true, .topics_item = "topics", .topic_record = TR::kTP, .handle_record = HR::kHA,
     .handle_closed_at_once = false, .memos = false, .profiles = true, .close_requests = true,
     .delete_requests = false, .response_files = true, .text_records = true},
    {.id = UpSystem::wtmmm, .name = "wtmmm", .log_form = LF::kUsual, .note_prefix = "Note ",
     .lines_headers = false, .mail_sender_tag = "Sender : ", .mail_title_tag = "Title  : ",
     .topics = true, .topics_item = "topics", .topic_record = TR::kNone, .handle_record = HR::kNone,
     .handle_closed_at_once = false, .memos = false, .profiles = false, .close_requests = false,
     .delete_requests = false, .response_files = false, .text_records = false},
    {.id = UpSystem::m3_auto, .name = "3m_auto", .log_form = LF::kUsual, .note_prefix = "Note ",
     .lines_headers = false, .mail_sender_tag = "Sender : ", .mail_title_tag = "Title  : ",
     .topics = true, .topics_item = "topics", .topic_record = TR::kNone, .handle_record = HR::kHD,
     .handle_closed_at_once = false, .memos = false, .profiles = false, .close_requests = false,
     .delete_requests = false, .response_files = true, .text_records = true},
    {.id = UpSystem::mu, .name = "mu", .log_form = LF::kUsual, .note_prefix = "Note ",
     .lines_headers = false, .mail_sender_tag = "Sender : ", .mail_title_tag = "Title  : ",
     .topics = true, .topics_item = "topics", .topic_record = TR::kNone, .handle_record = HR::kNone,
     .handle_closed_at_once = false, .memos = false, .profiles = false, .close_requests = false,
     .delete_requests = false, .response_files = false, .text_records = false},
    {.id = UpSystem::KTXasc, .name = "KTXasc", .log_form = LF::kAsc, .note_prefix = " Note ",
     .lines_headers = false, .mail_sender_tag = "From: ", .mail_title_tag = "Subject: ",
     .topics = false, .topics_item = "announces", .topic_record = TR::kNone, .handle_record = HR::kNone,
     .handle_closed_at_once = false, .memos = false, .profiles = false, .close_requests = false,
     .delete_requests = false, .response_files = false, .text_records = true},
    {.id = UpSystem::KTXzmm, .name = "KTXzmm", .log_form = LF::kUsual, .note_prefix = "Note ",
     .lines_headers = true, .mail_sender_tag = "Sender : ", .mail_title_tag = "Title  : ",
     .topics = true, .topics_item = "topics", .topic_record = TR::kNone, .handle_record = HR::kHA,
     .handle_closed_at_once = true, .memos = true, .profiles = false, .close_requests = false,
     .delete_requests = true, .response_files = false, .text_records = true},
    {.id = UpSystem::KTXmash, .name = "KTXmash", .log_form = LF::kUsual, .note_prefix = "Note ",
     .lines_headers = false, .mail_sender_tag = "Sender : ", .mail_title_tag = "Title  : ",
     .topics = true, .topics_item = "topics", .topic_record = TR::kNone, .handle_record = HR::kNone,
     .handle_closed_at_once = false, .memos = false, .profiles = false, .close_requests = false,
     .delete_requests = false, .response_files = false, .text_records = true},
};
// clang-format on

}  // namespace

// The span follows the order of the table and covers new rows without further change.
std::span<const Dialect> Dialects() { return kDialects; }

// The search result is dereferenced without a test for the end, so every UpSystem value must have
// a row. Add the row together with the enumerator; the compiler does not notice when it is absent.
const Dialect& DialectOf(UpSystem id) {
  return *std::find_if(std::begin(kDialects), std::end(kDialects),
                       [id](const Dialect& d) { return d.id == id; });
}

// The comparison is exact: "KTXmmm" finds its row, "ktxmmm" gives null. The spelling can differ
// from the enumerator, since "3m_auto" could not be a C++ identifier and is m3_auto there.
const Dialect* DialectNamed(std::string_view name) {
  for (const Dialect& d : kDialects) {
    // This is the address of the table's own row, the same one DialectOf refers to, so the two
    // results can be compared as pointers.
    if (d.name == name) return &d;
  }
  // Null leaves it to the caller to choose between an error and a default.
  return nullptr;
}

}  // namespace tavi
