// What the reading views work on: the screen (with the settings and the Env
// behind it), the index of the open net, the list storage, the reading
// positions, the pager's buffer, the pad for the requests the views write,
// the command runner for the decoders, the common commands they pass on and
// the writers' parts.
// Start-up assembles one over the program's parts.
#ifndef TAVI_VIEWS_VIEW_PARTS_H_
#define TAVI_VIEWS_VIEW_PARTS_H_

#include "logindex/log_index.h"
#include "pad/pad_writer.h"
#include "pad/writer_parts.h"
#include "pager/pager_buffer.h"
#include "process/run_commands.h"
#include "record/reading_state.h"
#include "record/record_parts.h"
#include "screen/common_command_handler.h"
#include "screen/screen_state.h"
#include "views/list_storage.h"

namespace tavi {

struct ViewParts {
  Screen& screen;
  const logindex::LogIndex& index;
  ListStorage& list;
  ReadingState& reading;
  PagerBuffer& pager;
  Pad& pad;
  const CommandRunner& commands;
  const CommonCommandHandler& common_command;
  // The writers' parts, for the writing commands (`write`, `send`, ...).
  WriterParts& writers;
};

// The parts the record loaders take, over the views' screen: the reading
// mark shown on it while an encoded block is folded.
RecordParts RecordPartsOf(const ViewParts& parts);

}  // namespace tavi

#endif  // TAVI_VIEWS_VIEW_PARTS_H_
