/*
 * Filters `send` out of a handler held by reference, which must outlive the result.
 */
#include "pad/writer_parts.h"

namespace tavi {

CommonCommandHandler WhileWriting(const CommonCommandHandler& common_command) {
  return [&common_command](Command command) {
    if (command != Command::send && common_command) common_command(command);
  };
}

}  // namespace tavi
