// Command lines of the settings that run a program on a file (`editor`,
// `config`, `formatter`, `encoder`): every "(file)" becomes the file's path,
// or the path is appended after one space. The path is quoted for the shell.
#ifndef TAVI_PROCESS_FILE_COMMAND_H_
#define TAVI_PROCESS_FILE_COMMAND_H_

#include <string>
#include <string_view>

namespace tavi {

std::string FileCommand(std::string_view setting, std::string_view path);

}  // namespace tavi

#endif  // TAVI_PROCESS_FILE_COMMAND_H_
