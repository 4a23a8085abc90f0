// The copy of an article handed to a decoder. A uuencoded block's "begin"
// line names the file the decoder writes, and the article comes from other
// people: in the copy that name is reduced to a plain file name, so that a
// decoder run in `decdir` can only write inside it.
#ifndef TAVI_PAGER_DECODER_COPY_H_
#define TAVI_PAGER_DECODER_COPY_H_

#include <string>
#include <string_view>

namespace tavi {

// The name to create in the decoding directory: the part after the last "/"
// or "\", without control bytes and without leading "-" or "~"; "." and
// "..", and a name that ends up empty, become "decoded.bin".
std::string PlainDecodedName(std::string_view name);

// A line of the article as it goes into the decoder's copy: a line a decoder
// would take for the start of a block ("begin", "begin-base64" and the like,
// a mode of octal digits, a name) gets the plain form of its name; every
// other line, and one whose name is plain already, is kept as it is.
std::string DecoderCopyLine(std::string_view line);

}  // namespace tavi

#endif  // TAVI_PAGER_DECODER_COPY_H_
