/*
 * Builds the records' strings; the headers all start from TagAndName, and those for responses add
 * further lines. Headers end with a line feed, while the texts leave theirs to the PadWriter. The
 * PadWriter compares whole headers, so equal arguments must give equal strings for a record to be
 * continued.
 */
#include "pad/pad_records.h"

namespace tavi {
namespace {

// "\n<tag>\n<name>\n", or without the empty first line.
std::string TagAndName(std::string_view tag, std::string_view name, bool empty_line = true) {
  std::string out;
  if (empty_line) out += '\n';
  out.append(tag);
  out += '\n';
  out.append(name);
  out += '\n';
  return out;
}

}  // namespace

std::string BaseNoteHeader(std::string_view board) { return TagAndName("*W", board); }

// Adds one line to the shorter form: "A", 12 and 3 give "\n*R\nA\n12\n3\n". A reply_to of 0 is
// still written, as a line "0".
std::string ResponseHeader(std::string_view board, unsigned note, int reply_to) {
  return ResponseHeader(board, note) + std::to_string(reply_to) + '\n';
}

std::string ResponseHeader(std::string_view board, unsigned note) {
  return TagAndName("*R", board) + std::to_string(note) + '\n';
}

std::string TitledResponseHeader(std::string_view board, std::string_view note_title) {
  return TagAndName("*RF", board) + std::string(note_title) + '\n';
}

std::string CloseHeader(std::string_view board) { return TagAndName("*C", board); }
std::string DeleteHeader(std::string_view board) { return TagAndName("*K", board); }
std::string ReadAllHeader(std::string_view board) { return TagAndName("*RD", board, false); }
std::string MailHeader(std::string_view id) { return TagAndName("*M", id); }
std::string FileMailHeader(std::string_view id) { return TagAndName("*B", id); }

std::string CloseText(unsigned note) { return std::to_string(note); }

// Two lines in one text: 7 and 2 give "7\n2".
std::string DeleteText(unsigned note, unsigned response) {
  return std::to_string(note) + '\n' + std::to_string(response);
}

// An empty name leaves the space in place, so note 7 gives "7 ".
std::string ReadAllText(unsigned note, std::string_view file_name) {
  return std::to_string(note) + ' ' + std::string(file_name);
}

std::string FileMailText(std::string_view name, std::string_view path) {
  return std::string(name) + '\n' + std::string(path);
}

}  // namespace tavi
