// The text of a record as its reader shows it, for whatever reads records
// without showing them (the export, the search): loaded by the readers' own
// loaders into a pager buffer of its own, over a screen nothing is shown on;
// encoded blocks line by line (`presscode` off; SearchableLines tells the
// lines inside complete ones), and no line limit (the buffer grows until the
// longest text fits). Each log is read from disk once.
#ifndef TAVI_VIEWS_RECORD_TEXT_H_
#define TAVI_VIEWS_RECORD_TEXT_H_

#include <cstddef>
#include <functional>
#include <string_view>

#include "base/file_services.h"
#include "base/held_files_env.h"
#include "config/settings.h"
#include "pager/pager_buffer.h"
#include "screen/screen_state.h"
#include "views/reading_state.h"
#include "views/view_parts.h"

namespace tavi {

class RecordText {
 public:
  // `views` gives the index, the settings, the Env and the shared line
  // buffer; nothing is drawn on its screen and its reading state is left
  // alone.
  explicit RecordText(const ViewParts& views);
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
  ScreenState screen_state_;
  Screen screen_;
  PagerBuffer pager_;
  ReadingState reading_;
  ViewParts parts_;
};

}  // namespace tavi

#endif  // TAVI_VIEWS_RECORD_TEXT_H_
