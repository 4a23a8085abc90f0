// What the record loaders work on: the Env the logs are opened through, the
// settings, the index of the open net, the shared line buffer, the pager
// buffer the text goes into and the reading positions (the record to load,
// its note's summary, the author found in its header). `show_reading` puts
// up the reading mark while an encoded block is folded; none off screen.
#ifndef TAVI_RECORD_RECORD_PARTS_H_
#define TAVI_RECORD_RECORD_PARTS_H_

#include <functional>

#include "base/line_buffer.h"
#include "config/settings.h"
#include "logindex/log_index.h"
#include "pager/pager_buffer.h"
#include "platform/env.h"
#include "record/reading_state.h"

namespace tavi {

struct RecordParts {
  platform::Env& env;
  const Settings& settings;
  const logindex::LogIndex& index;
  LineBuffer& line;
  PagerBuffer& pager;
  ReadingState& reading;
  std::function<void()> show_reading;
};

}  // namespace tavi

#endif  // TAVI_RECORD_RECORD_PARTS_H_
