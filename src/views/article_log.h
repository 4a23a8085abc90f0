// An article's text in its capture log: the log opened at the article's
// offset, and the capture's own lines that end an article, as the scanner
// knows them.
#ifndef TAVI_VIEWS_ARTICLE_LOG_H_
#define TAVI_VIEWS_ARTICLE_LOG_H_

#include <cstddef>
#include <string_view>

#include "base/file_services.h"
#include "config/settings.h"
#include "logindex/log_index.h"
#include "platform/env.h"
#include "views/end_of_article.h"

namespace tavi {

// What ends the program when a log no longer holds what the index says.
inline constexpr std::string_view kLogRewritten = "ログが不正な手段で書き換えられています";

// Opens `logdir` + the article's log in `mode` ("rb" or "rt") at the
// article's offset. A log that cannot be opened ends the program with its
// path; a log now shorter than that offset, with kLogRewritten.
File OpenArticleLog(platform::Env& env, const Settings& settings,
                    const logindex::LogIndex& index, size_t article, std::string_view mode);

// The scanner's section and board prompt lines for the net's `upsystem`.
CaptureLineTests CaptureLinesOf(const Settings& settings);

}  // namespace tavi

#endif  // TAVI_VIEWS_ARTICLE_LOG_H_
