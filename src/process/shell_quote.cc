#include "process/shell_quote.h"

namespace tavi {
namespace {

bool IsPlain(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '_': case '.': case '/': case '-': case '+': case ',': case ':': case '@': case '%':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string QuoteForShell(std::string_view path) {
  bool plain = !path.empty();
  for (char c : path) plain = plain && IsPlain(c);
  // A command that ends in "+" is offered for editing before it runs, so a
  // path at the end of a command line must not end in a bare "+".
  if (!path.empty() && path.back() == '+') plain = false;
  if (plain) return std::string(path);
  // Inside single quotes every byte is literal, a Shift-JIS trail byte such
  // as 5Ch included; only the quote itself has to be closed and escaped.
  std::string out = "'";
  for (char c : path) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  out += '\'';
  return out;
}

std::string WithPathArgument(std::string_view command, std::string_view path) {
  std::string out(command);
  out += ' ';
  out += QuoteForShell(path);
  return out;
}

}  // namespace tavi
