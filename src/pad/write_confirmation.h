// The write confirmation of every writer that produces a body: the text
// about to be written, formatted, in the prompt pager under the writer's
// title and caption, with the question whether to write it. The encode
// answer appends an encoded file to the text and asks again.
#ifndef TAVI_PAD_WRITE_CONFIRMATION_H_
#define TAVI_PAD_WRITE_CONFIRMATION_H_

#include <string_view>

#include "pad/writer_parts.h"

namespace tavi {

inline constexpr std::string_view kWriteQuestion = "書き込みますか？  [ret] [esc] [bs] [u]";

enum class WriteDecision {
  kWrite,      // yes: the formatted file holds the body
  kGiveUp,     // no
  kEditAgain,  // hesitate: back to the editor on the same file
};

// Shows the formatted edit file below lines 0 and 1 of the pager's buffer,
// which the caller has set (title and caption), and asks until the answer is
// yes, no or hesitate. The formatter runs first, so the formatted file is
// the body that goes into the pad.
WriteDecision WriteConfirmation(WriterParts& parts);

}  // namespace tavi

#endif  // TAVI_PAD_WRITE_CONFIRMATION_H_
