// The commands every view works on, with the codes the binding tables store.
// Names are the words of the configuration file.
#ifndef TAVI_CONFIG_COMMAND_H_
#define TAVI_CONFIG_COMMAND_H_

#include <cstdint>

namespace tavi {

enum class Command : uint8_t {
  backward = 0,
  basenote = 1,
  bmail = 2,
  close = 3,
  continue_ = 4,  // "continue"
  decode = 5,
  down = 7,
  edit = 8,
  enter = 9,
  escape = 10,
  unbound = 11,  // internal: a key whose entry is unbound
  exec = 12,
  finalres = 14,
  forward = 15,
  handle = 16,
  chgmemo = 17,
  resdown = 18,
  index = 19,
  help = 20,
  jmp = 21,
  left = 22,
  L = 23,
  minus = 24,
  new_b = 25,
  new_f = 26,
  plus = 27,
  profile = 28,
  quote = 29,
  right = 30,
  save = 31,
  saveall = 32,
  saver = 33,  // internal: the idle request when a screensaver program is set
  send = 34,
  setseq = 35,
  subject = 36,
  top = 37,
  up = 38,
  write = 39,
  restobase = 40,
  delete_ = 41,  // "delete"
  status = 42,   // internal: the key "!"
  yes = 44,
  no = 45,
  hesitate = 46,
  encode = 47,
  search = 48,      // ask for a text and find it
  searchnext = 49,  // find the last text searched for again, further on
  resize = 50,      // internal: the terminal was resized; the view draws itself again
};

// Codes 44-47 belong to the answer context.
constexpr bool IsAnswerCommand(Command c) {
  return static_cast<uint8_t>(c) >= 44 && static_cast<uint8_t>(c) <= 47;
}

}  // namespace tavi

#endif  // TAVI_CONFIG_COMMAND_H_
