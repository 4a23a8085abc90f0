// The program's shared state, owned by main: the platform services, the
// settings, the program paths and the shared buffers, and the parts they are
// handed out in (the screen, ...). Only start-up sees the whole; every
// subsystem takes the parts it uses.
#ifndef TAVI_STARTUP_APP_H_
#define TAVI_STARTUP_APP_H_

#include <string>

#include "base/line_buffer.h"
#include "base/memory_services.h"
#include "config/program_paths.h"
#include "config/settings.h"
#include "filer/filer_state.h"
#include "logindex/log_index.h"
#include "pad/exec_state.h"
#include "platform/env.h"
#include "platform/fep.h"
#include "process/swap_state.h"
#include "screen/screen_state.h"

namespace tavi {

struct StartupFlags {
  bool index_all = false;
  int level = 0;  // option d; accepted, read by nobody
};

struct App {
  explicit App(platform::Env& e);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  platform::Env& env;
  platform::Fep fep;
  ProgramPaths paths;
  StartupFlags flags;
  Settings settings;
  LineBuffer line;

  // Screen, keyboard and prompts: the cell model, the display-code tables,
  // the terminal, the jump buffer and the popup line table; and the screen
  // as its operations take it.
  ScreenState screen_state;
  Screen screen{screen_state, settings, env, paths, line};

  // Pad writer (pad/pad_writer.h): the header of the record written last,
  // which decides how that record is closed by the next one or by the flush.
  // Empty at start; emptied by every flush, so each net's pad starts afresh.
  std::string pad_last_header;

  // File selector (filer/select_file.h): the directory the next call starts
  // in, the cursor kept between calls, and the common commands it passes on,
  // wired to CommonCommand.
  FilerState filer;

  // The index of the open net: record area, log file and board tables, new
  // flags and status attribute. Allocated when a net is opened, filled by
  // the scan, read by every view, released when the net is closed.
  logindex::LogIndex log_index;

  // The net being run: the argument it was opened with (kept to reopen it
  // after a configuration edit) and the pager's line buffer, taken when the
  // net is opened.
  std::string net_argument;
  ParagraphBlock pager_lines;

  // The exec command's menu position, kept per net.
  ExecState exec;

  // Lists: the lines of the list being read (boards, notes, responses, mails,
  // topics), 80 bytes each, and how many there are. Empty while no list is
  // built.
  ParagraphBlock list_lines;
  size_t list_line_count = 0;

  // Memory swap (process/memory_swap.h): where the index records, the list
  // lines and the pager lines went while a child runs, and the
  // extended-memory store.
  SwapState swap;
};

}  // namespace tavi

#endif  // TAVI_STARTUP_APP_H_
