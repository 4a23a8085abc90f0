// The copy of an article handed to a decoder. A block's header line ("begin"
// for uuencode and base64, "<<<" for ish) names the file the decoder writes,
// and the article comes from other people: in the copy that line is written
// anew from its parsed parts, with the name reduced to a plain file name, so
// that a decoder run in `decdir` can only write inside it.
#ifndef TAVI_PAGER_DECODER_COPY_H_
#define TAVI_PAGER_DECODER_COPY_H_

#include <string>
#include <string_view>

namespace tavi {

// The name to create in the decoding directory: the part after the last "/"
// or "\", without control bytes, without blanks around it and without leading
// "-" or "~"; "." and "..", and a name that ends up empty, become
// "decoded.bin".
std::string PlainDecodedName(std::string_view name);

// A line of the article as it goes into the decoder's copy. A bare CR or a
// NUL inside it ends a line, as the pager shows it, so that every decoder
// sees the same lines. A line a decoder could take for a block's header is
// written anew: uuencode's "begin" (any suffix such as "-base64"), the mode
// as parsed and the plain name; ish's "<<<" and the plain name, the rest of
// the header without control bytes. Any byte a C decoder skips as white
// space (space, tab, VT, FF) is a separator there. Every other line is kept.
// The result holds "\n" where the line was cut.
std::string DecoderCopyLine(std::string_view line);

}  // namespace tavi

#endif  // TAVI_PAGER_DECODER_COPY_H_
