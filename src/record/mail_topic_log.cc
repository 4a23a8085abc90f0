/*
 * Opens a capture log at the offset the index holds for a mail or topic, and tells which lines end
 * such a text. Both openers share one helper that finds the log by its number in the index's
 * table. The two end tests differ in the host's prompt and share the check for section lines and
 * board prompts.
 */
#include "record/mail_topic_log.h"

#include <string>

#include "base/exit_program.h"
#include "logindex/log_text.h"
#include "logindex/scanner.h"

namespace tavi {
namespace {

// `log_file` counts from 0: with three logs, 0 to 2 pass and 3 ends the program before the table
// is read.
File OpenLogAt(platform::Env& env, const Settings& settings, const logindex::LogIndex& index,
               uint8_t log_file, uint32_t offset, std::string_view mode) {
  // A record naming a log the table does not hold: the index is not the
  // logs' any more.
  if (log_file >= index.log_files().size()) ExitProgram(std::string(kLogRewritten));
  // No separator is added between `logdir` and the name.
  File log = OpenFile(env, settings.logdir + index.log_files()[log_file].name, mode);
  log.ReadAsLog();
  log.Seek(offset);
  return log;
}

// The end of the text as the board-end test has it, with an empty line
// after: a section line, or a board prompt line.
bool EndsInCapture(std::string_view line, const Settings& settings) {
  return logindex::IsSectionLine(line, settings) ||
         logindex::BoardPromptName(line, *settings.dialect).has_value();
}

}  // namespace

File OpenMailLog(platform::Env& env, const Settings& settings, const logindex::LogIndex& index,
                 size_t mail, std::string_view mode) {
  const logindex::MailRecord& record = index.mail(mail);
  return OpenLogAt(env, settings, index, record.log_file(), record.offset(), mode);
}

File OpenTopicLog(platform::Env& env, const Settings& settings, const logindex::LogIndex& index,
                  size_t topic, std::string_view mode) {
  const logindex::TopicRecord& record = index.topic(topic);
  return OpenLogAt(env, settings, index, record.log_file(), record.offset(), mode);
}

bool IsNewMail(const logindex::LogIndex& index, size_t mail, const Settings& settings) {
  // Strictly later: a mail dated exactly `lastlogin` is not new.
  return index.mail(mail).date() > settings.lastlogin;
}

bool IsNewTopic(const logindex::LogIndex& index, size_t topic, const Settings& settings) {
  return index.topic(topic).date() > settings.lastlogin;
}

// Reads before it tests, so a line already in `line` is not matched.
std::string ReadLineStartingWith(File& log, LineBuffer& line, std::string_view tag) {
  do {
    if (!ReadLine(log, line)) ExitProgram(std::string(kLogRewritten));
  } while (!logindex::StartsWith(line.view(), tag));
  return std::string(line.view());
}

bool EndsMailText(std::string_view line, const Settings& settings) {
  // The KTXasc prompt must match whole, so a trailing space would make it text; elsewhere whatever
  // follows "<s>ave" is accepted.
  bool prompt = settings.dialect->log_form == LogForm::kAsc
                    ? line == kAscMailPrompt
                    : logindex::StartsWith(line, kMailPromptStart);
  return prompt || EndsInCapture(line, settings);
}

bool EndsTopicText(std::string_view line, const Settings& settings) {
  return line == kTopicPrompt || EndsInCapture(line, settings);
}

}  // namespace tavi
