// The message a call ends the program with, for tests.
#ifndef TAVI_TESTING_EXIT_MESSAGE_H_
#define TAVI_TESTING_EXIT_MESSAGE_H_

#include <string>

#include "base/exit_program.h"

namespace tavi {

// The message a call ends the program with, or "(returned)" when it returns.
template <typename F>
std::string ExitMessageOf(F&& f) {
  try {
    f();
  } catch (const ProgramExit& e) {
    return e.message;
  }
  return "(returned)";
}

}  // namespace tavi

#endif  // TAVI_TESTING_EXIT_MESSAGE_H_
