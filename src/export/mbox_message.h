// One message of an mbox file: the "From " line, the header fields and the
// text, its lines quoted the mboxrd way so that no line of the text is taken
// for the start of the next message.
#ifndef TAVI_EXPORT_MBOX_MESSAGE_H_
#define TAVI_EXPORT_MBOX_MESSAGE_H_

#include <string>
#include <utility>
#include <vector>

#include "platform/packed_time.h"

namespace tavi {

struct MboxMessage {
  std::string address;      // of the writer, as AtomText parts "id@net"
  std::string writer_name;  // UTF-8
  platform::DateTime date;  // local time
  int offset_minutes = 0;   // of local time from UTC at that date
  std::string subject;      // UTF-8
  std::string message_id;   // "<...>"
  std::string replies_to;   // "<...>" of the message it answers, or empty
  // Further fields, "X-..." names with UTF-8 values.
  std::vector<std::pair<std::string, std::string>> fields;
  std::string text;  // UTF-8, each line ended by '\n'

};

// Appends the message and the empty line that separates it from the next.
// A text line that is "From " after any number of '>' gets one '>' more.
void AppendMboxMessage(std::string& out, const MboxMessage& message);

}  // namespace tavi

#endif  // TAVI_EXPORT_MBOX_MESSAGE_H_
