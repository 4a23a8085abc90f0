// What the exec command keeps between calls.
#ifndef TAVI_PROCESS_EXEC_STATE_H_
#define TAVI_PROCESS_EXEC_STATE_H_

#include <string>

namespace tavi {

struct ExecState {
  std::string netid;  // the net of the previous exec
  int position = 0;   // the entry chosen last
};

}  // namespace tavi

#endif  // TAVI_PROCESS_EXEC_STATE_H_
