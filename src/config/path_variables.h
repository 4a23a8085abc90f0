// The "(name)" words of file-name settings and command lines, replaced by the
// directory settings, the file settings and the net's id.
#ifndef TAVI_CONFIG_PATH_VARIABLES_H_
#define TAVI_CONFIG_PATH_VARIABLES_H_

#include <string>

#include "config/program_paths.h"
#include "config/settings.h"

namespace tavi {

void ExpandPathVariables(const Settings& settings, const ProgramPaths& paths, std::string& text);

}  // namespace tavi

#endif  // TAVI_CONFIG_PATH_VARIABLES_H_
