/*
 * Turns one article of a log into text for a plain copy, a quotation or a reply, and writes such
 * text to a file. Copying reads the log line by line through the screen's shared line buffer,
 * header first and then body, and gathers the result in one string. CopyArticle hands that step to
 * CopyIntoFile as a callback, which runs once a reply's question, if asked, is answered yes.
 * WriteCopyFile then stores the finished string in a single write.
 */
#include "views/article_copy.h"

#include <optional>

#include "base/exit_program.h"
#include "base/file_services.h"
#include "logindex/log_text.h"
#include "pad/template_expander.h"
#include "pager/decoder_copy.h"
#include "record/article_log.h"
#include "record/end_of_article.h"
#include "record/list_rows.h"
#include "screen/keyboard.h"
#include "screen/popups.h"
#include "screen/screen.h"

namespace tavi {
namespace {

using logindex::StartsWith;

// Good for one Run: the log is read forward and the gathered text is moved out at the end. It
// keeps references to the parts and the copy request, so both must outlive it.
class Copying {
 public:
  Copying(ViewParts& parts, size_t article, const ArticleCopy& copy)
      : parts_(parts),
        settings_(parts.screen.settings),
        article_(article),
        copy_(copy),
        tests_(ScannerLineTests(settings_)),
        log_(OpenArticleLog(parts.screen.env, settings_, parts.index, article, "rt")) {}

  std::string Run() {
    bool quoting = copy_.kind != CopyKind::kPlain;
    // With `notitle` a quotation keeps only the subject of the header.
    bool subject_only = quoting && settings_.notitle;
    bool asc = settings_.dialect->log_form == LogForm::kAsc;
    TemplateValues values = Values();
    if (copy_.kind == CopyKind::kReply) out_ += ExpandTemplate(settings_.subtitle1, values);
    if (copy_.kind == CopyKind::kQuotation) out_ += ExpandTemplate(settings_.subtitle0, values);

    // The author line ends this loop, so every header line is read even when only the subject is
    // kept. A log that ends before it exits the program.
    std::string_view author_line = AuthorLinePrefix(parts_.index.header_style != 0);
    for (;;) {
      ReadHeaderLine();
      std::string_view text = line();
      if (!subject_only || StartsWith(text, "Subject:")) Emit(text);
      if (StartsWith(text, author_line)) break;
    }
    if (asc) {
      if (!subject_only) Emit("");
    } else {
      // Outside the kAsc form the line after the author line still belongs to the header. It is
      // read even when not kept, or it would become the first body line.
      ReadHeaderLine();
      if (!subject_only) Emit(line());
    }

    if (ReadLine(log_, parts_.screen.line)) {
      // An owned string, because the next ReadLine refills the buffer that line() views. Holding
      // one line back lets EndsArticle judge it together with its successor: with lines A, B, C, A
      // is emitted only after B is read. The line that ends the article is dropped.
      std::string pending(line());
      auto host_prompt = [&] {
        return !asc && (StartsWith(pending, "Res:") || StartsWith(pending, "Bas:"));
      };
      for (;;) {
        if (!ReadLine(log_, parts_.screen.line)) {
          // The last line of a log is text like any other unless it ends
          // the article, as the reader shows it.
          if (!host_prompt() && !EndsArticle(pending, "", tests_)) Emit(pending);
          break;
        }
        if (EndsArticle(pending, line(), tests_) || host_prompt()) break;
        Emit(pending);
        pending = line();
      }
    }

    if (quoting) {
      out_ += ExpandTemplate(settings_.subtitle2, values);
      out_ += ExpandTemplate(settings_.subtitle3, values);
    }
    return std::move(out_);
  }

 private:
  std::string_view line() const { return parts_.screen.line.view(); }
  void ReadHeaderLine() {
    if (!ReadLine(log_, parts_.screen.line)) ExitProgram(std::string(kLogRewritten));
  }
  void Emit(std::string_view text) {
    // Empty lines get the prefix too; the expanded templates bypass Emit and get none.
    out_ += copy_.prefix;
    if (copy_.plain_decoded_names) {
      out_ += DecoderCopyLine(text);
    } else {
      out_ += text;
    }
    out_ += '\n';
  }

  TemplateValues Values() const {
    const logindex::LogIndex& index = parts_.index;
    const logindex::ArticleRecord& record = index.article(article_);
    TemplateValues values;
    // Handle and id come from the reading state, the rest from the index record, so the reading
    // state must hold this article's author.
    values.handle = parts_.reading.author.handle;
    values.id = parts_.reading.author.id;
    values.board = index.boards()[record.board()];
    values.note = record.note();
    values.response = record.response();
    values.now = parts_.screen.env.LocalNow();
    return values;
  }

  ViewParts& parts_;
  const Settings& settings_;
  size_t article_;
  const ArticleCopy& copy_;
  CaptureLineTests tests_;
  File log_;
  std::string out_;
};

}  // namespace

std::string ArticleCopyText(ViewParts& parts, size_t article, const ArticleCopy& copy) {
  return Copying(parts, article, copy).Run();
}

void WriteCopyFile(platform::Env& env, const std::string& path, std::string_view mode,
                   std::string_view text) {
  File out = OpenFile(env, path, mode);
  uint64_t size_before = out.Size();
  if (!text.empty() && !out.Write(text)) {
    // A failed append is cut back to the old length, so earlier copies in the file stay whole.
    if (mode[0] == 'a') out.Truncate(size_before);
    ExitProgram(WriteFailed(path));
  }
}

void CopyIntoFile(Screen& screen, const std::string& path, CopyKind kind, std::string_view mode,
                  const std::function<std::string()>& text) {
  if (kind == CopyKind::kReply && screen.settings.includecheck) {
    MessageLine(screen, "引用しますか？");
    // Any answer but yes leaves before the log is read or the file opened.
    if (ReadAnswer(screen) != Answer::yes) return;
  }
  ShowReading(screen);
  // The whole copy is read before the file is opened: a log found rewritten
  // ends the program with the file untouched.
  WriteCopyFile(screen.env, path, mode, text());
  ClearReadingMark(screen);
  if (kind == CopyKind::kQuotation) {
    MessageLine(screen, "引用ファイルに書き込みました");
    WaitKey(screen);
  }
}

void CopyArticle(ViewParts& parts, size_t article, const std::string& path,
                 const ArticleCopy& copy, std::string_view mode) {
  CopyIntoFile(parts.screen, path, copy.kind, mode,
               [&] { return ArticleCopyText(parts, article, copy); });
}

void ClearReadingMark(Screen& screen) {
  // Ten blanks cover columns 70 to 79 of the last row.
  PutText(screen, 70, ReadLastRow(screen), "          ");
}

}  // namespace tavi
