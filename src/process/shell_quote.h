// Paths the program itself puts into a command line (for "(file)", or after
// the command and a space) are quoted for the shell, so that a file name never
// becomes shell syntax. Commands the user wrote are not touched.
#ifndef TAVI_PROCESS_SHELL_QUOTE_H_
#define TAVI_PROCESS_SHELL_QUOTE_H_

#include <string>
#include <string_view>

namespace tavi {

// The path as it stands when it holds only letters, digits and
// "_ . / - + , : @ %" and does not end in "+"; otherwise the path in single quotes, each single quote
// in it written as '\''. An empty path becomes ''.
std::string QuoteForShell(std::string_view path);

// "command path", the path quoted as above.
std::string WithPathArgument(std::string_view command, std::string_view path);

}  // namespace tavi

#endif  // TAVI_PROCESS_SHELL_QUOTE_H_
