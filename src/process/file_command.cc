/*
 * WithPathArgument gets the raw path because it quotes the path itself; only the "(file)"
 * substitution needs QuoteForShell here.
 */
#include "process/file_command.h"

#include "config/config_reader.h"
#include "process/shell_quote.h"
#include "sjis/sjis.h"

namespace tavi {

std::string FileCommand(std::string_view setting, std::string_view path) {
  std::string command(setting);
  if (sjis::Find(command, "(file)") == sjis::npos) return WithPathArgument(command, path);
  ReplaceAll(command, "(file)", QuoteForShell(path));
  return command;
}

}  // namespace tavi
