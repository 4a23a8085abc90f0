// The text of a record as its reader shows it, for whatever reads records
// without showing them (the export, the search): loaded by the readers' own
// loaders into a pager buffer of its own, no screen involved;
// encoded blocks line by line (`presscode` off; SearchableLines tells the
// lines inside complete ones), and no line limit (the buffer grows until the
// longest text fits). Each log is read from disk once.
#ifndef TAVI_RECORD_RECORD_TEXT_H_
#define TAVI_RECORD_RECORD_TEXT_H_

#include <cstddef>
#include <functional>
#include <string_view>

#include "base/file_services.h"
#include "base/held_files_env.h"
#include "base/line_buffer.h"
#include "config/settings.h"
#include "logindex/log_index.h"
#include "pager/pager_buffer.h"
#include "platform/env.h"
#include "record/reading_state.h"
#include "record/record_parts.h"

namespace tavi {

class RecordText {
 public:
  // The logs are read through `env`, the lines through the shared `line`
  // buffer.
  RecordText(platform::Env& env, const Settings& settings, const logindex::LogIndex& index,
             LineBuffer& line);
  RecordText(const RecordText&) = delete;
  RecordText& operator=(const RecordText&) = delete;

  // `note` is the summary of the article's note, which its kind line shows.
  // An article the reader would refuse is loaded as its captured lines,
  // none of them header: false then.
  bool LoadArticle(size_t article, const NoteSummary& note);
  // A mail the reader would refuse is loaded as its captured lines: false.
  bool LoadMail(size_t mail);
  void LoadTopic(size_t topic);
  // The same from a log the caller opened (binary mode) at the record's
  // offset; `reopen` opens it again there when a text longer than the
  // buffer must be read once more.
  using Reopen = std::function<File()>;
  bool LoadArticle(size_t article, const NoteSummary& note, const Reopen& reopen);
  bool LoadMail(size_t mail, const Reopen& reopen);
  void LoadTopic(size_t topic, const Reopen& reopen);

  // The text loaded last: its lines, the fixed header region at their top,
  // and the author (the sender of a mail) its header names.
  int line_count() const { return pager_.total_lines; }
  int header_lines() const { return pager_.header_lines; }
  std::string_view line(int i) const { return pager_.Line(i); }
  const PagerBuffer& buffer() const { return pager_; }
  const Author& author() const { return reading_.author; }

 private:
  void Load(const std::function<void()>& load);

  Settings settings_;
  // The logs, each read once and held while the texts are cut from them.
  HeldFilesEnv held_logs_;
  PagerBuffer pager_;
  ReadingState reading_;
  RecordParts parts_;
};

}  // namespace tavi

#endif  // TAVI_RECORD_RECORD_TEXT_H_
