#include "views/article_writing.h"

#include <string>

#include "pad/compose_text.h"
#include "pad/mail_writer.h"
#include "pad/response_writer.h"
#include "views/article_copy.h"

namespace tavi {
namespace {

// The article copied into the edit file as the start of a reply.
QuotationWriter Quotation(ViewParts& parts, size_t article) {
  return [&parts, article] {
    const Settings& settings = parts.screen.settings;
    CopyArticle(parts, article, settings.edit_file, ArticleCopy{settings.header, CopyKind::kReply},
                "wtx");
  };
}

}  // namespace

void WriteResponse(ViewParts& parts, size_t article, const NoteSummary& note, bool write) {
  // The author may be replaced while the writer runs: the quotation parses
  // the article's author line again.
  const std::string author = parts.reading.author.id;
  ResponseTarget target{article, note.status, author};
  ResponseWriter(parts.writers, parts.index, target, write, write, Quotation(parts, article));
}

void MailToAuthor(ViewParts& parts, size_t article) {
  const std::string id = parts.reading.author.id;
  BeginText(parts.writers, Quotation(parts, article));
  MailWriter(parts.writers, id);
}

}  // namespace tavi
