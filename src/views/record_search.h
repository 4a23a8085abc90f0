// One record searched as the reader shows it: its text read by the
// record-text reader, the pattern matched as the search's rules say, and
// what the hit list shows of a hit (the writer, the title and the first
// line holding a match).
#ifndef TAVI_VIEWS_RECORD_SEARCH_H_
#define TAVI_VIEWS_RECORD_SEARCH_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sjis/text_search.h"
#include "views/record_kind.h"
#include "views/view_parts.h"

namespace tavi {

struct RecordMatch {
  std::string writer;
  std::string title;
  std::string line;  // the first line holding a match
  size_t match = 0;  // where in it
};

class RecordSearch {
 public:
  RecordSearch(ViewParts& parts, std::string_view pattern);
  ~RecordSearch();
  RecordSearch(const RecordSearch&) = delete;
  RecordSearch& operator=(const RecordSearch&) = delete;

  // What the hit list shows of the record, when it is a hit.
  std::optional<RecordMatch> Match(RecordKind kind, size_t record);

 private:
  struct State;
  ViewParts& parts_;
  sjis::SearchPattern pattern_;
  std::unique_ptr<State> state_;
};

}  // namespace tavi

#endif  // TAVI_VIEWS_RECORD_SEARCH_H_
