// A mail's or a topic's text in its capture log: the log opened at the
// record's offset, and the lines that end the text (the host's prompt after
// it, or a line of the capture that opens something else).
#ifndef TAVI_RECORD_MAIL_TOPIC_LOG_H_
#define TAVI_RECORD_MAIL_TOPIC_LOG_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "base/file_services.h"
#include "base/line_buffer.h"
#include "config/settings.h"
#include "logindex/log_index.h"
#include "platform/env.h"
#include "record/article_log.h"

namespace tavi {

// What ends the program when a log no longer holds the text the index
// points at: in a list kLogRewritten (record/article_log.h), in a reader
// that finds no header line or a wrong one kLogBroken.
inline constexpr std::string_view kLogBroken = "ログが破壊されています";

// The host's prompt after a mail on KTXasc, and the start of the prompt
// after a mail elsewhere, and after a topic.
inline constexpr std::string_view kAscMailPrompt = "(ヘルプ[?] 表示[番号] 返答[r] 終了[q])";
inline constexpr std::string_view kMailPromptStart = "<s>ave";
inline constexpr std::string_view kTopicPrompt = "NEWS>";

// Opens `logdir` + the record's log in `mode` ("rt" or "rb") positioned at
// the record's offset. A log that cannot be opened ends the program with
// its path; one that is shorter than the offset reads as ended, which each
// caller reports in its own words.
File OpenMailLog(platform::Env& env, const Settings& settings, const logindex::LogIndex& index,
                 size_t mail, std::string_view mode);
File OpenTopicLog(platform::Env& env, const Settings& settings, const logindex::LogIndex& index,
                  size_t topic, std::string_view mode);

// A mail or topic is new when it is dated after `lastlogin`.
bool IsNewMail(const logindex::LogIndex& index, size_t mail, const Settings& settings);
bool IsNewTopic(const logindex::LogIndex& index, size_t topic, const Settings& settings);

// Reads lines of a log opened in text mode up to the first that begins
// with `tag` and returns it; the end of the log first ends the program with
// kLogRewritten (the index points at a text that is not there).
std::string ReadLineStartingWith(File& log, LineBuffer& line, std::string_view tag);

// Whether a line after a text's first one ends the text (and is not part of
// it): the host's prompt after a mail ("KTXasc": exactly kAscMailPrompt;
// otherwise a line beginning with kMailPromptStart) or after a topic
// (exactly kTopicPrompt), or a section line or board prompt line of the
// capture.
bool EndsMailText(std::string_view line, const Settings& settings);
bool EndsTopicText(std::string_view line, const Settings& settings);

}  // namespace tavi

#endif  // TAVI_RECORD_MAIL_TOPIC_LOG_H_
