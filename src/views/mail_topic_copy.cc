/*
 * Builds the copy of a mail or topic as one string: both public functions open the log for their
 * record and hand it to one shared loop, together with the test that tells where that kind of text
 * ends.
 */
#include "views/mail_topic_copy.h"

#include "base/file_services.h"
#include "pager/decoder_copy.h"
#include "record/mail_topic_log.h"

namespace tavi {
namespace {

using EndTest = bool (*)(std::string_view, const Settings&);

std::string CopyText(ViewParts& parts, File log, EndTest ends, const ArticleCopy& copy) {
  const Settings& settings = parts.screen.settings;
  LineBuffer& line = parts.screen.line;
  std::string out;
  for (bool first = true; ReadLine(log, line); first = false) {
    // The first line skips the end test because a topic opens with a line that itself counts as a
    // section line, which would leave the copy empty.
    if (!first && ends(line.view(), settings)) break;
    out += copy.prefix;
    if (copy.plain_decoded_names) {
      out += DecoderCopyLine(line.view());
    } else {
      out += line.view();
    }
    out += '\n';
  }
  return out;
}

}  // namespace

std::string MailCopyText(ViewParts& parts, size_t mail, const ArticleCopy& copy) {
  const Settings& settings = parts.screen.settings;
  return CopyText(parts, OpenMailLog(parts.screen.env, settings, parts.index, mail, "rt"),
                  EndsMailText, copy);
}

std::string TopicCopyText(ViewParts& parts, size_t topic, const ArticleCopy& copy) {
  const Settings& settings = parts.screen.settings;
  return CopyText(parts, OpenTopicLog(parts.screen.env, settings, parts.index, topic, "rt"),
                  EndsTopicText, copy);
}

}  // namespace tavi
