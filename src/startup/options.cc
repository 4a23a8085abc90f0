#include "startup/options.h"

namespace tavi {

OptionResult ParseOptions(const std::vector<std::string>& args) {
  OptionResult result;
  auto stop = [&](std::string text) {
    result.output = std::move(text);
    result.exit_code = 1;
    return result;
  };
  for (const std::string& arg : args) {
    if (arg.empty() || (arg[0] != '/' && arg[0] != '-')) {
      result.line.nets.push_back(arg);
      continue;
    }
    if (arg.size() == 1) return stop("不正なオプションです\n");
    for (size_t i = 1; i < arg.size(); ++i) {
      switch (arg[i]) {
        case '?': return stop(std::string(kUsage) + "\n");
        case 'V': return stop(std::string(kVersionBanner) + "\n");
        case 'd':
          if (i + 1 < arg.size()) {
            result.line.flags.level = arg[++i] - '0';
          } else {
            result.line.flags.level = 1;
          }
          break;
        case 'i': result.line.flags.index_all = true; break;
        default: return stop("不正なオプションです\n");
      }
    }
  }
  return result;
}

}  // namespace tavi
