// The binding tables of the two contexts: a character table indexed by the
// byte the console delivers and an extended table indexed by the extended key
// number 1-12 of the editing keys.
#ifndef TAVI_CONFIG_KEY_BINDINGS_H_
#define TAVI_CONFIG_KEY_BINDINGS_H_

#include <array>
#include <cstdint>

#include "config/command.h"

namespace tavi {

// Extended key numbers (the console sends 7Fh and the number).
enum ExtendedKey : uint8_t {
  kRollUp = 1,
  kRollDown = 2,
  kIns = 4,
  kDel = 5,
  kUp = 6,
  kLeft = 7,
  kRight = 8,
  kDown = 9,
  kHome = 10,
  kHelp = 11,
  kClr = 12,
};
constexpr int kExtendedKeyCount = 12;

struct BindingTable {
  std::array<Command, 256> characters;
  std::array<Command, kExtendedKeyCount + 1> extended;  // [0] unused

  BindingTable() { Clear(); }
  void Clear() {
    characters.fill(Command::unbound);
    extended.fill(Command::unbound);
  }
};

struct KeyBindings {
  BindingTable command;  // menus, lists, readers, the pager
  BindingTable answer;   // confirmations
};

}  // namespace tavi

#endif  // TAVI_CONFIG_KEY_BINDINGS_H_
