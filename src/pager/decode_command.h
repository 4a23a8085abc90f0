// The outside decoder that the `decode` command runs on a copy of the
// article, chosen by the kind of encoded block the article holds.
#ifndef TAVI_PAGER_DECODE_COMMAND_H_
#define TAVI_PAGER_DECODE_COMMAND_H_

#include <optional>
#include <string>
#include <string_view>

#include "pager/encoded_block.h"

namespace tavi {

// uuencode: "uudecode"; ish: "ish"; no block: the `anotherdecoder` setting.
std::string_view DecoderForKind(EncodedBlockKind kind, std::string_view anotherdecoder);

// The command line "decoder path" that decodes the copy at `edit_file` (the
// path quoted for the shell); nothing when the kind has no decoder, as with
// no block and `anotherdecoder` empty.
std::optional<std::string> DecodeCommandLine(EncodedBlockKind kind,
                                             std::string_view anotherdecoder,
                                             std::string_view edit_file);

}  // namespace tavi

#endif  // TAVI_PAGER_DECODE_COMMAND_H_
