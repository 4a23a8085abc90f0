// How an input box was left: what InputBox returns, and what the consoles
// and services that stand in for it return.
#ifndef TAVI_SCREEN_INPUT_END_H_
#define TAVI_SCREEN_INPUT_END_H_

#include <cstdint>

namespace tavi {

enum class InputEnd : uint8_t {
  kEnter,   // the buffer takes the text
  kEscape,  // the buffer is left as it was
  kUp,      // the up and down keys, on which a prompt may offer other texts
  kDown,
};

}  // namespace tavi

#endif  // TAVI_SCREEN_INPUT_END_H_
