// The capture log that holds an article, opened at the article's first
// header line: the path is `logdir` and the log's name as the index has it.
// The lists read it in text mode, the readers in raw mode; either way it is
// read as a log (File::ReadAsLog), so a 1Ah inside it is text.
#ifndef TAVI_RECORD_ARTICLE_LOG_H_
#define TAVI_RECORD_ARTICLE_LOG_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "base/file_services.h"
#include "config/settings.h"
#include "logindex/log_index.h"
#include "platform/env.h"

namespace tavi {

// What ends the program when a log no longer holds what the index says.
inline constexpr std::string_view kLogRewritten = "ログが不正な手段で書き換えられています";

std::string ArticleLogPath(const Settings& settings, const logindex::LogIndex& index,
                           size_t article);

// A log that cannot be opened ends the program with its path and
// " がオープンできません". An offset past the end of a log that was cut
// since the scan is not met here: the first line the caller needs is then
// missing, and the caller says what that means.
File OpenArticleLog(platform::Env& env, const Settings& settings, const logindex::LogIndex& index,
                    size_t article, std::string_view mode);

}  // namespace tavi

#endif  // TAVI_RECORD_ARTICLE_LOG_H_
