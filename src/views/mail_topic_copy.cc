#include "views/mail_topic_copy.h"

#include <functional>

#include "base/exit_program.h"
#include "base/file_services.h"
#include "pager/decoder_copy.h"
#include "screen/keyboard.h"
#include "screen/popups.h"
#include "screen/screen.h"
#include "views/mail_topic_log.h"

namespace tavi {
namespace {

using EndTest = bool (*)(std::string_view, const Settings&);

std::string CopyText(ViewParts& parts, File log, EndTest ends, const LetterCopy& copy) {
  const Settings& settings = parts.screen.settings;
  LineBuffer& line = parts.screen.line;
  std::string out;
  for (bool first = true; ReadLine(log, line); first = false) {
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

// Appends or writes the text in one go; a failed write leaves an appended
// file as it was and ends the program.
void WriteCopy(platform::Env& env, const std::string& path, std::string_view mode,
               std::string_view text) {
  File out = OpenFile(env, path, mode);
  uint64_t size_before = out.Size();
  if (!text.empty() && !out.Write(text)) {
    if (mode[0] == 'a') out.Truncate(size_before);
    ExitProgram("書き込みに失敗しました");
  }
}

void Copy(ViewParts& parts, const std::string& path, const LetterCopy& copy, std::string_view mode,
          const std::function<std::string()>& text) {
  Screen& screen = parts.screen;
  if (copy.kind == LetterCopyKind::kReply && screen.settings.includecheck) {
    MessageLine(screen, "引用しますか？");
    if (ReadAnswer(screen) != Answer::yes) return;
  }
  ShowReading(screen);
  // The text is read before the file is opened: a log that cannot be read
  // ends the program with the file untouched.
  WriteCopy(screen.env, path, mode, text());
  PutText(screen, 70, ReadLastRow(screen), "          ");
  if (copy.kind == LetterCopyKind::kQuotation) {
    MessageLine(screen, "引用ファイルに書き込みました");
    WaitKey(screen);
  }
}

}  // namespace

std::string MailCopyText(ViewParts& parts, size_t mail, const LetterCopy& copy) {
  const Settings& settings = parts.screen.settings;
  return CopyText(parts, OpenMailLog(parts.screen.env, settings, parts.index, mail, "rt"),
                  EndsMailText, copy);
}

std::string TopicCopyText(ViewParts& parts, size_t topic, const LetterCopy& copy) {
  const Settings& settings = parts.screen.settings;
  return CopyText(parts, OpenTopicLog(parts.screen.env, settings, parts.index, topic, "rt"),
                  EndsTopicText, copy);
}

void CopyMail(ViewParts& parts, size_t mail, const std::string& path, const LetterCopy& copy,
              std::string_view mode) {
  Copy(parts, path, copy, mode, [&] { return MailCopyText(parts, mail, copy); });
}

void CopyTopic(ViewParts& parts, size_t topic, const std::string& path, const LetterCopy& copy,
               std::string_view mode) {
  Copy(parts, path, copy, mode, [&] { return TopicCopyText(parts, topic, copy); });
}

}  // namespace tavi
