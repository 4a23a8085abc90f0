// The signature appender: the lines of the signature file (`signname`), its
// time variables replaced by the time of writing, added to the end of the
// edit file of every new text before the editor opens it. Without a
// signature file nothing is added.
#ifndef TAVI_PAD_SIGNATURE_H_
#define TAVI_PAD_SIGNATURE_H_

#include "base/line_buffer.h"
#include "config/settings.h"
#include "platform/env.h"
#include "platform/packed_time.h"

namespace tavi {

// A failure to open the edit file ends the program.
void AppendSignature(platform::Env& env, const Settings& settings, LineBuffer& line,
                     const platform::DateTime& now);

}  // namespace tavi

#endif  // TAVI_PAD_SIGNATURE_H_
