/*
 * Builds one message at the end of the caller's buffer: the separator line, the header fields, an
 * empty line, then the text, quoted line by line. What the buffer already holds is left alone, so
 * repeated calls build up a whole mbox.
 */
#include "export/mbox_message.h"

#include "export/mail_date.h"
#include "export/mail_header.h"

namespace tavi {
namespace {

bool NeedsQuoting(std::string_view line) {
  // Most lines start with neither.
  if (line.empty() || (line[0] != '>' && line[0] != 'F')) return false;
  size_t i = line.find_first_not_of('>');
  // A line of nothing but '>' gives npos, which substr would throw on, so it is ruled out first.
  return i != std::string_view::npos && line.substr(i).starts_with("From ");
}

}  // namespace

void AppendMboxMessage(std::string& out, const MboxMessage& m) {
  out += "From ";
  out += m.address;
  out += ' ';
  out += MboxLineDate(m.date);
  out += '\n';
  out += MailboxField("From", m.writer_name, m.address);
  out += "Date: " + MessageDate(m.date, m.offset_minutes) + "\n";
  out += TextField("Subject", m.subject);
  out += "Message-ID: " + m.message_id + "\n";
  if (!m.replies_to.empty()) {
    out += "In-Reply-To: " + m.replies_to + "\n";
    out += "References: " + m.replies_to + "\n";
  }
  for (const auto& [name, value] : m.fields) out += TextField(name, value);
  out += "MIME-Version: 1.0\n"
         "Content-Type: text/plain; charset=UTF-8\n"
         "Content-Transfer-Encoding: 8bit\n"
         "\n";
  std::string_view text = m.text;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (NeedsQuoting(line)) out += '>';
    if (end < text.size()) {
      out.append(text.data() + at, end + 1 - at);  // with its line end
    } else {
      out += line;
      out += '\n';
    }
    // After a last line without '\n' this is one past the size, which still ends the loop.
    at = end + 1;
  }
  out += '\n';
}

}  // namespace tavi
