/*
 * Builds the names of an export's files from raw net and board names, and recognises the
 * temporaries made from them. Names are escaped first and then measured by their longest form in a
 * locale, so a board name is cut before conversion could make it too long. The recogniser rebuilds
 * names with the same functions, so a change to a pattern here must reach both sides.
 */
#include "export/export_file_names.h"

#include <cstdint>
#include <cstdio>

#include "platform/unique_names.h"
#include "sjis/sjis.h"

namespace tavi {
namespace {

constexpr std::string_view kBoardPart = "-board-";
constexpr std::string_view kMbox = ".mbox";
// "." before and "~XXXXXX" after: what a temporary adds to the name.
constexpr size_t kTemporaryBytes = 8;
// "~" and eight hex digits.
constexpr size_t kHashBytes = 9;

// Works bytewise on Shift-JIS because the second byte of a character is 40h or more and not 7Fh,
// so it matches none of these. Escaping "%" too keeps names apart: "a/b" gives "a%2Fb", while
// "a%2Fb" gives "a%252Fb".
std::string FileNamePart(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    if (b == '/' || b == '%' || b < 0x20 || b == 0x7F) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", b);
      out += hex;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// FNV-1a: a short, stable digest of a name.
uint32_t NameHash(std::string_view bytes) {
  uint32_t h = 2166136261u;
  for (char c : bytes) {
    // Without the cast a byte from 80h up could be sign-extended and change the upper bits as
    // well.
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

// The most bytes the character beginning with `lead` takes in a locale's
// character set.
size_t LongestLocaleBytes(char lead) { return static_cast<unsigned char>(lead) < 0x80 ? 1 : 3; }

}  // namespace

size_t LongestLocaleLength(std::string_view sjis) {
  size_t length = 0;
  // Steps by character, as a second byte may lie in the ASCII range and would be counted again.
  for (size_t i = 0; i < sjis.size(); i += sjis::CharLength(sjis, i)) length += LongestLocaleBytes(sjis[i]);
  return length;
}

std::string BoardFileName(std::string_view netid, std::string_view board) {
  std::string head = FileNamePart(netid) + std::string(kBoardPart);
  std::string name = FileNamePart(board);
  const size_t room = kLongestFileName - kTemporaryBytes;
  if (LongestLocaleLength(head) + LongestLocaleLength(name) + kMbox.size() <= room) {
    return head + name + std::string(kMbox);
  }
  // Whole characters while they fit beside the digest.
  const size_t limit = room - kMbox.size() - kHashBytes;
  size_t length = LongestLocaleLength(head);
  size_t cut = 0;
  while (cut < name.size()) {
    size_t step = sjis::CharLength(name, cut);
    size_t bytes = LongestLocaleBytes(name[cut]);
    if (length + bytes > limit) break;
    length += bytes;
    cut += step;
  }
  char hash[16];
  // Digests the whole unescaped name, so the part cut off still counts.
  std::snprintf(hash, sizeof hash, "~%08x", NameHash(board));
  return head + name.substr(0, cut) + hash + std::string(kMbox);
}

std::string MailFileName(std::string_view netid) { return FileNamePart(netid) + "-mail.mbox"; }

std::string TopicFileName(std::string_view netid) { return FileNamePart(netid) + "-topic.mbox"; }

std::string NumberedFileName(std::string_view file_name, int n) {
  // The name must end in ".mbox"; a shorter one would wrap the subtraction.
  std::string_view stem = file_name.substr(0, file_name.size() - kMbox.size());
  return std::string(stem) + "-" + std::to_string(n) + std::string(kMbox);
}

std::string ExportLockName(std::string_view netid) {
  return "." + FileNamePart(netid) + "-export.lck";
}

bool IsExportTemporary(std::string_view netid, std::string_view name) {
  const size_t suffix = platform::kUniqueSuffixLength;
  // The length test comes first because it keeps the index after it in range.
  if (name.size() < 2 + suffix || name[0] != '.' || name[name.size() - suffix - 1] != '~') return false;
  std::string_view file = name.substr(1, name.size() - suffix - 2);
  const std::string net = FileNamePart(netid);
  bool ours = file == MailFileName(netid) || file == TopicFileName(netid) ||
              (file.starts_with(net + std::string(kBoardPart)) && file.ends_with(kMbox));
  return ours && platform::IsUniqueName(name, name.substr(0, name.size() - suffix));
}

}  // namespace tavi
