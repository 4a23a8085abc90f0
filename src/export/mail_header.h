// Header fields of an exported message, in the Internet message form: text
// that is not plain printable ASCII goes into encoded words (UTF-8, base64),
// and the parts of addresses and message ids are written with the
// characters an atom allows.
#ifndef TAVI_EXPORT_MAIL_HEADER_H_
#define TAVI_EXPORT_MAIL_HEADER_H_

#include <string>
#include <string_view>

namespace tavi {

// The bytes as dot-atom text: letters, digits and the other characters an
// atom allows stand as they are; every other byte, '%' itself, and a '.'
// that would begin or end the text or follow another '.' are written as
// "%XX", so two different texts never give the same atom. An empty text
// gives "%".
std::string AtomText(std::string_view bytes);

// "Name: value\n" for a field of free text (Subject, the X- fields). A value
// of printable ASCII that holds no "=?" stands as it is; any other is written
// as encoded words of at most 75 characters, folded onto lines of their own,
// never splitting a character.
std::string TextField(std::string_view name, std::string_view utf8);

// "Name: display <address>\n": the display name as atoms when it is made of
// them, else as a quoted string when it is printable ASCII, else as encoded
// words; the address as it is given.
std::string MailboxField(std::string_view name, std::string_view display_utf8,
                         std::string_view address);

}  // namespace tavi

#endif  // TAVI_EXPORT_MAIL_HEADER_H_
