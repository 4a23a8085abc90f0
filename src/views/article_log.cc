#include "views/article_log.h"

#include <string>

#include "base/exit_program.h"
#include "logindex/scanner.h"

namespace tavi {

File OpenArticleLog(platform::Env& env, const Settings& settings,
                    const logindex::LogIndex& index, size_t article, std::string_view mode) {
  const logindex::ArticleRecord& record = index.article(article);
  if (record.log_file() >= index.log_files().size()) ExitProgram(std::string(kLogRewritten));
  std::string path = settings.logdir + index.log_files()[record.log_file()].name;
  File log = OpenFile(env, path, mode);
  // An offset at the very end is an article cut off at its first line, which
  // the reading reports the same way.
  if (record.offset() > log.Size() || !log.Seek(record.offset())) {
    ExitProgram(std::string(kLogRewritten));
  }
  return log;
}

CaptureLineTests CaptureLinesOf(const Settings& settings) {
  return {
      [&settings](std::string_view line) { return logindex::IsSectionLine(line, settings); },
      [upsystem = settings.upsystem](std::string_view line) {
        return logindex::BoardPromptName(line, upsystem).has_value();
      },
  };
}

}  // namespace tavi
