#include "config/path_variables.h"

#include "config/config_reader.h"

namespace tavi {

void ExpandPathVariables(const Settings& s, const ProgramPaths& paths, std::string& text) {
  // The table order is the order the names are tried at each position.
  const NameReplacement table[] = {
      {"(cfgname)", paths.config_file},
      {"(memoname)", s.memoname},
      {"(padname)", s.padname},
      {"(swapname)", s.swapname},
      {"(quotname)", s.quotname},
      {"(tavidir)", paths.program_dir},
      {"(tmpdir)", s.tmpdir},
      {"(idxdir)", s.idxdir},
      {"(logdir)", s.logdir},
      {"(decdir)", s.decdir},
      {"(updir)", s.updir},
      {"(swapdir)", s.swapdir},
      {"(netid)", s.netid},
  };
  // The table refers to the settings, which may be the text itself: work on a copy.
  std::string result = text;
  SubstituteNames(result, table);
  text = std::move(result);
}

}  // namespace tavi
