// What every writer of a text shares: the edit file begun with the
// quotation (when there is one) and the signature, and the loop of editor
// and write confirmation until the user writes, gives up or saves nothing.
#ifndef TAVI_PAD_COMPOSE_TEXT_H_
#define TAVI_PAD_COMPOSE_TEXT_H_

#include <functional>
#include <string_view>

#include "pad/writer_parts.h"

namespace tavi {

// Writes the start of a reply (the quotation of what is answered) into the
// edit file, which exists and is empty when it is called.
using QuotationWriter = std::function<void()>;

// The edit file created empty, the quotation written into it when there is
// one, then the signature added.
void BeginText(WriterParts& parts, const QuotationWriter& quotation = {});

// The editor on the edit file and then the write confirmation under `title`
// and `caption` (lines 0 and 1 of the pager's buffer), again on hesitate;
// the edit file counts as saved from its first save on. True when the user
// answers write: the formatted file holds the body. False when the editor
// saved nothing or the user gave up; a text given up, or left by an editor
// ended by a signal, is kept first (pad/kept_text.h).
bool ComposeText(WriterParts& parts, std::string_view title, std::string_view caption);

}  // namespace tavi

#endif  // TAVI_PAD_COMPOSE_TEXT_H_
