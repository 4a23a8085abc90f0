/*
 * Turns a curses key code into a key record by two routes. Codes with a KEY_ constant go through
 * the switch; the others are looked up by the name curses gives them, where the modifiers are a
 * digit at the end. Editing keys carry a key number with 0x7F, while Backspace and Enter carry
 * number 0 and their control code.
 */
#include "platform/curses_keys.h"

#include <curses.h>

#include <cstring>

namespace tavi::platform {

namespace {

std::optional<KeyRecord> Extended(uint8_t number, uint8_t shift = 0) {
  return KeyRecord{number, 0x7F, shift};
}

// Keys the terminal reports with modifiers ("kUP5" is CTRL+up): the name,
// then 2 + (1 shift, 2 alt, 4 ctrl).
std::optional<KeyRecord> ModifiedKey(const char* name) {
  if (name == nullptr) return std::nullopt;
  static constexpr struct {
    const char* name;
    uint8_t number;
  } kNames[] = {{"kUP", 6},  {"kDN", 9},  {"kLFT", 7}, {"kRIT", 8}, {"kHOM", 10},
                {"kEND", 11}, {"kNXT", 1}, {"kPRV", 2},  {"kIC", 4},  {"kDC", 5}};
  for (const auto& k : kNames) {
    size_t n = std::strlen(k.name);
    // No name in the table is a prefix of another, so the first match is the only one, and a bad
    // suffix can end the search.
    if (std::strncmp(name, k.name, n) != 0) continue;
    char digit = name[n];
    if (digit < '2' || digit > '8' || name[n + 1] != '\0') return std::nullopt;
    // '6' gives 5, which is shift and ctrl. Alt is dropped, so "kUP3" becomes plain up.
    int modifiers = digit - '1';
    uint8_t shift = 0;
    if (modifiers & 1) shift |= kShiftBit;
    if (modifiers & 4) shift |= kCtrlBit;
    uint8_t number = k.number;
    // Shifted home has its own number, as KEY_SHOME does below; "kHOM5", ctrl alone, stays 10.
    if (number == 10 && (shift & kShiftBit)) number = 12;
    return Extended(number, shift);
  }
  return std::nullopt;
}

}  // namespace

std::optional<KeyRecord> CursesFunctionKey(int key) {
  switch (key) {
    case KEY_NPAGE: return Extended(1);
    case KEY_PPAGE: return Extended(2);
    case KEY_IC: return Extended(4);
    case KEY_DC: return Extended(5);
    case KEY_UP: return Extended(6);
    case KEY_LEFT: return Extended(7);
    case KEY_RIGHT: return Extended(8);
    case KEY_DOWN: return Extended(9);
    case KEY_HOME: return Extended(10);
    case KEY_F(1): case KEY_END: return Extended(11);
    case KEY_SHOME: return Extended(12, kShiftBit);
    case KEY_SNEXT: return Extended(1, kShiftBit);
    case KEY_SPREVIOUS: return Extended(2, kShiftBit);
    case KEY_SIC: return Extended(4, kShiftBit);
    case KEY_SDC: return Extended(5, kShiftBit);
    case KEY_SR: return Extended(6, kShiftBit);
    case KEY_SLEFT: return Extended(7, kShiftBit);
    case KEY_SRIGHT: return Extended(8, kShiftBit);
    case KEY_SF: return Extended(9, kShiftBit);
    case KEY_SEND: return Extended(11, kShiftBit);
    case KEY_BACKSPACE: return KeyRecord{0, 0x08, 0};
    case KEY_ENTER: return KeyRecord{0, 0x0D, 0};
    // keyname may return null, which ModifiedKey accepts.
    default: return ModifiedKey(keyname(key));
  }
}

}  // namespace tavi::platform
