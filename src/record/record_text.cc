#include "record/record_text.h"

#include "pager/pager_buffer_size.h"
#include "record/article_loader.h"
#include "record/author_line.h"
#include "record/mail_loader.h"
#include "record/topic_loader.h"

namespace tavi {
namespace {

// Lines the buffer starts with: more than almost every text has.
constexpr int kFirstCapacity = 1024;
// Logs held in memory at the most; those past it are read from disk at
// every record, as before.
constexpr size_t kHeldLogBytes = size_t{256} << 20;

Settings ExportSettings(const Settings& settings) {
  Settings s = settings;
  s.presscode = false;
  return s;
}

void Reserve(PagerBuffer& pager, int lines) {
  ReleaseParagraphs(pager.lines);
  pager.lines = AllocateParagraphs(PagerParagraphs(lines));
  pager.capacity = lines;
}

}  // namespace

RecordText::RecordText(platform::Env& env, const Settings& settings,
                       const logindex::LogIndex& index, LineBuffer& line)
    : settings_(ExportSettings(settings)),
      held_logs_(env, kHeldLogBytes),
      parts_{held_logs_, settings_, index, line, pager_, reading_, {}} {
  Reserve(pager_, kFirstCapacity);
}

void RecordText::Load(const std::function<void()>& load) {
  for (;;) {
    // A text whose header names nobody has no author (and not the one of
    // the text before it).
    reading_.author = ParseAuthorLine("");
    load();
    // A text that filled the buffer may have been cut: read it again into
    // one twice as large.
    if (pager_.total_lines < pager_.capacity) return;
    Reserve(pager_, pager_.capacity * 2);
  }
}

bool RecordText::LoadArticle(size_t article, const NoteSummary& note) {
  reading_.note = note;
  bool whole = true;
  Load([&] { whole = LoadArticleOrKeepAsText(parts_, article); });
  return whole;
}

bool RecordText::LoadMail(size_t mail) {
  reading_.current_mail = static_cast<long>(mail);
  bool whole = true;
  Load([&] { whole = LoadMailOrKeepAsText(parts_); });
  return whole;
}

void RecordText::LoadTopic(size_t topic) {
  reading_.current_topic = static_cast<long>(topic);
  Load([&] { tavi::LoadTopic(parts_); });
}

bool RecordText::LoadArticle(size_t article, const NoteSummary& note, const Reopen& reopen) {
  reading_.note = note;
  bool whole = true;
  Load([&] { whole = LoadArticleOrKeepAsText(parts_, article, reopen()); });
  return whole;
}

bool RecordText::LoadMail(size_t mail, const Reopen& reopen) {
  reading_.current_mail = static_cast<long>(mail);
  bool whole = true;
  Load([&] { whole = LoadMailOrKeepAsText(parts_, reopen()); });
  return whole;
}

void RecordText::LoadTopic(size_t topic, const Reopen& reopen) {
  reading_.current_topic = static_cast<long>(topic);
  Load([&] { tavi::LoadTopic(parts_, reopen()); });
}

}  // namespace tavi
