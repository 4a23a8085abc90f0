// The program's shared state, owned by main: the platform services, the
// settings, the program paths and the shared buffers, and the parts they are
// handed out in (the screen, the command runner, the pad writer's, the
// memory swap's), each a few references into the state. Only start-up sees
// the whole; every subsystem takes the parts it uses.
#ifndef TAVI_STARTUP_APP_H_
#define TAVI_STARTUP_APP_H_

#include <string>

#include "base/line_buffer.h"
#include "base/memory_services.h"
#include "config/program_paths.h"
#include "config/settings.h"
#include "filer/filer_state.h"
#include "logindex/log_index.h"
#include "pad/pad_writer.h"
#include "pad/screen_pad_links.h"
#include "pad/writer_parts.h"
#include "pager/pager_buffer.h"
#include "platform/env.h"
#include "platform/fep.h"
#include "process/exec_state.h"
#include "process/memory_swap.h"
#include "process/run_commands.h"
#include "process/screen_child_console.h"
#include "process/swap_state.h"
#include "record/reading_state.h"
#include "screen/common_command_handler.h"
#include "screen/screen_state.h"
#include "views/list_storage.h"
#include "views/view_parts.h"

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

  // Pad writer (pad/pad_writer.h): the header of the record written last.
  PadState pad_state;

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
  PagerBuffer pager;

  // The exec command's menu position, kept per net.
  ExecState exec;

  // The list being read (notes, responses, mails, topics): its rows and
  // cache key. Empty while no list is built.
  ListStorage list;
  // The reading positions the reading loops and the views share.
  ReadingState reading;

  // Memory swap (process/memory_swap.h): where the index records, the list
  // lines and the pager lines went while a child runs, and the
  // extended-memory store.
  SwapState swap_state;

  // The parts the state is handed out in.
  MemorySwap swap{swap_state, settings, env, log_index, pager.lines, list.texts, list.row_count};
  ScreenChildConsole child_console{screen};
  // Child programs run with the large blocks swapped out (RunCommandsSwapped)
  // or, for the start-up and exit commands, kept in (RunCommands).
  CommandRunner commands{env, settings, paths, child_console, &swap};
  ScreenPadLinks pad_links{screen, log_index};
  Pad pad{env, settings, line, pad_state, pad_links};
  // What the views pass on (CommonCommand), as they receive it.
  CommonCommandHandler common_command;
  // What the writers and the write confirmation work on.
  WriterParts writers{screen, pad, commands, pager, filer, fep, common_command};
  ViewParts views{screen, log_index, list, reading, pager, pad, commands, common_command, writers};
};

}  // namespace tavi

#endif  // TAVI_STARTUP_APP_H_
