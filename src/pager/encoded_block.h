// Files carried in an article as text, uuencoded or ish-encoded: how a block
// of them starts and ends, and the one-line notices that stand for a block.
#ifndef TAVI_PAGER_ENCODED_BLOCK_H_
#define TAVI_PAGER_ENCODED_BLOCK_H_

#include <cstdint>
#include <string_view>

namespace tavi {

// The kind of the block met last in the text being loaded; its numbers are
// the ones the pager and the decoders are chosen by.
enum class EncodedBlockKind : uint8_t { kNone = 0, kUuencode = 1, kIsh = 2 };

// What the display-line reader knows about the text it reads: the kind of
// the block met last and, inside an ish block, how many lines it still has.
struct EncodedBlock {
  EncodedBlockKind kind = EncodedBlockKind::kNone;
  int16_t ish_budget = 0;
};

// Whether a display line starts a block. An ish header ("<<<" ... "ish" ...
// "[" and its line count) sets the kind and the budget of lines still to
// come; a "begin" line with a mode and a name sets the kind to uuencode.
// Otherwise the block is left as it was.
bool StartsEncodedBlock(std::string_view line, EncodedBlock& block);

// Whether a display line inside a block ends it: "end" for uuencode; for
// ish the first line met when the budget is used up, empty lines and "!!"
// lines not counted. Counts the ish line against the budget.
bool EndsEncodedBlock(std::string_view line, EncodedBlock& block);

// The line shown in place of a whole block, and of one the end of the
// article cut off; empty for kNone.
std::string_view CompleteBlockNotice(EncodedBlockKind kind);
std::string_view IncompleteBlockNotice(EncodedBlockKind kind);
// Whether a display line is the notice of a whole block, of any kind; and
// whether it is any notice, whole or cut off.
bool IsCompleteBlockNotice(std::string_view line);
bool IsBlockNotice(std::string_view line);

}  // namespace tavi

#endif  // TAVI_PAGER_ENCODED_BLOCK_H_
