/*
 * Goes from the article's record to its log's name, then opens that log and leaves it at the
 * article's offset.
 */
#include "record/article_log.h"

#include "base/exit_program.h"

namespace tavi {

std::string ArticleLogPath(const Settings& settings, const logindex::LogIndex& index,
                           size_t article) {
  // Plain joining: logdir must bring its own trailing separator.
  return settings.logdir + index.log_files()[index.article(article).log_file()].name;
}

File OpenArticleLog(platform::Env& env, const Settings& settings, const logindex::LogIndex& index,
                    size_t article, std::string_view mode) {
  File file = OpenFile(env, ArticleLogPath(settings, index, article), mode);
  file.ReadAsLog();
  // A failed seek ends the program, so callers get a positioned file.
  if (!file.Seek(index.article(article).offset())) ExitProgram("読み込みに失敗しました");
  return file;
}

}  // namespace tavi
