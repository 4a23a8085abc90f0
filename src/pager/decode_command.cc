/*
 * Picks a decoder by block kind and appends the quoted path, or yields nothing when no decoder is
 * named.
 */
#include "pager/decode_command.h"

#include "process/shell_quote.h"

namespace tavi {

std::string_view DecoderForKind(EncodedBlockKind kind, std::string_view anotherdecoder) {
  switch (kind) {
    case EncodedBlockKind::kUuencode: return "uudecode";  // GNU sharutils
    case EncodedBlockKind::kIsh: return "ish";
    case EncodedBlockKind::kNone: break;
  }
  // The view may point into the caller's setting, which must outlive it.
  return anotherdecoder;
}

std::optional<std::string> DecodeCommandLine(EncodedBlockKind kind,
                                             std::string_view anotherdecoder,
                                             std::string_view edit_file) {
  std::string_view decoder = DecoderForKind(kind, anotherdecoder);
  if (decoder.empty()) return std::nullopt;
  // Only the path is quoted, so "mydec -v" keeps its option.
  return WithPathArgument(decoder, edit_file);
}

}  // namespace tavi
