// The two steps between the edit file and the body that goes into the pad:
// the formatter, which makes the formatted file from the edit file (or a
// byte copy when there is none), and the encoder, which appends a non-text
// file the user picks to the formatted file, as text after a ".." line.
// Neither turns a failed program into a body: a formatter that fails gives
// the edited text as it stands, an encoder that fails adds nothing.
#ifndef TAVI_PAD_FORMAT_STEPS_H_
#define TAVI_PAD_FORMAT_STEPS_H_

#include "pad/writer_parts.h"

namespace tavi {

// `formatter` on the edit file, its output into the formatted file. When it
// is not set, the edit file is copied byte for byte; when it cannot be run
// or reports a failure, "整形に失敗しました" is shown and the copy is made
// instead.
void FormatterStep(WriterParts& parts);

// When `encoder` is set and the user picks a file ("バイナリ→テキスト"):
// an empty line and a ".." line, then the encoder's output on that file,
// appended to the formatted file. An encoder that cannot be run or reports
// a failure leaves the formatted file as it was, with
// "エンコードに失敗しました".
void EncoderStep(WriterParts& parts);

}  // namespace tavi

#endif  // TAVI_PAD_FORMAT_STEPS_H_
