// The program's single way out. ExitProgram unwinds to main, which restores
// the console and prints the message (see RunExitSteps).
#ifndef TAVI_BASE_EXIT_PROGRAM_H_
#define TAVI_BASE_EXIT_PROGRAM_H_

#include <string>

namespace tavi {

// Thrown by ExitProgram; caught only by main (and by tests). An empty message
// is the normal end.
struct ProgramExit {
  std::string message;  // Shift-JIS
};

[[noreturn]] inline void ExitProgram(std::string message) { throw ProgramExit{std::move(message)}; }

}  // namespace tavi

#endif  // TAVI_BASE_EXIT_PROGRAM_H_
