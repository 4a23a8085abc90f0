// The `decode` command: the article's text handed to the decoder of the
// block it holds (uudecode, ish, or the `anotherdecoder` setting), run in
// `decdir`.
#ifndef TAVI_VIEWS_ARTICLE_DECODE_H_
#define TAVI_VIEWS_ARTICLE_DECODE_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "views/article_copy.h"
#include "views/view_parts.h"

namespace tavi {

inline constexpr std::string_view kPressAnyKey = "何かキーを押して下さい";

// Copies the article to the edit file (a "begin" line's name made plain),
// runs the decoder chosen by the kind of block last loaded in the pager's
// buffer on it inside `decdir`, deletes the copy and waits for a key below
// the decoder's messages. Nothing happens when the kind has no decoder;
// when `decdir` cannot be entered the decoder is not run.
void DecodeArticle(ViewParts& parts, size_t article);

// The same for any text shown: `copy_text` gives it as the decoder's copy
// (ArticleCopy::plain_decoded_names), as the mail and topic readers copy
// theirs.
void DecodeText(ViewParts& parts, const std::function<std::string(const ArticleCopy&)>& copy_text);

}  // namespace tavi

#endif  // TAVI_VIEWS_ARTICLE_DECODE_H_
