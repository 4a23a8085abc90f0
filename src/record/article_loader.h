// Loading an article into the pager's buffer: its header lines (the kind
// line rewritten with the note's response count and status mark) as the
// fixed region, its text up to the end of the article as the body, the
// author parsed from the header on the way.
#ifndef TAVI_RECORD_ARTICLE_LOADER_H_
#define TAVI_RECORD_ARTICLE_LOADER_H_

#include <cstddef>
#include <string_view>

#include "base/file_services.h"
#include "record/record_parts.h"

namespace tavi {

// More header lines than an article has: the text at the offset is not an
// article's.
inline constexpr std::string_view kOddHeader = "なんか妙だ";

// Fills the pager's lines, header_lines (H), total_lines (T) and block
// kind, and the reading state's author, from the article's log. The summary
// of its note (reading.note) is the caller's. A header of more than 11
// lines ends the program with kOddHeader; a log that ends inside the header
// with kLogRewritten.
void LoadArticle(const RecordParts& parts, size_t article);

// The same for a caller that goes on past an article the reader refuses
// (the export): a header that does not end where it must, or a log that
// ends inside it, is taken as text, every line from the article's start to
// its end in the body and none fixed. Returns false for such an article.
bool LoadArticleOrKeepAsText(const RecordParts& parts, size_t article);
// The same from `log`, opened in binary mode at the article's offset.
bool LoadArticleOrKeepAsText(const RecordParts& parts, size_t article, File log);

}  // namespace tavi

#endif  // TAVI_RECORD_ARTICLE_LOADER_H_
