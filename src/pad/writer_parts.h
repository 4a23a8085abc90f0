// What the writers work on: the screen (with the settings and the Env behind
// it) for their prompts and confirmations, the pad their records go to, the
// command runner for the editor, the formatter and the encoder, the pager's
// buffer the write confirmation shows the text in, the file selector's state
// for the file mails and the encoder, the input method switched around the
// prompts and the editor, and the common commands the confirmation passes
// on. Start-up assembles one over the program's parts.
#ifndef TAVI_PAD_WRITER_PARTS_H_
#define TAVI_PAD_WRITER_PARTS_H_

#include "filer/filer_state.h"
#include "pad/pad_writer.h"
#include "pager/pager_buffer.h"
#include "platform/fep.h"
#include "process/run_commands.h"
#include "screen/common_command_handler.h"
#include "screen/screen_state.h"

namespace tavi {

struct WriterParts {
  Screen& screen;
  Pad& pad;
  const CommandRunner& commands;
  PagerBuffer& pager;
  FilerState& filer;
  platform::Fep& fep;
  const CommonCommandHandler& common_command;
};

// The common commands passed on while a writer owns the edit file: all but
// `send`, whose mail writer would start over the same edit file and so lose
// the text being written.
CommonCommandHandler WhileWriting(const CommonCommandHandler& common_command);

}  // namespace tavi

#endif  // TAVI_PAD_WRITER_PARTS_H_
