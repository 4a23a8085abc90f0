/*
 * Takes an answer to an article from the first checks to its record in the pad. ResponseWriter
 * refuses notes that may not be answered, builds the header once as a trial, has the text
 * composed, then builds the header again for the record it writes. Header chooses the record's
 * form, with ListedInRfFile deciding and NoteTitle reading the title from the log. Both read
 * through the screen's one line buffer, so a view of it must not be kept across them.
 */
#include "pad/response_writer.h"

#include <optional>
#include <string>

#include "base/exit_program.h"
#include "base/file_services.h"
#include "pad/article_files.h"
#include "pad/pad_records.h"
#include "pad/text_prompt.h"
#include "screen/keyboard.h"
#include "screen/popups.h"

namespace tavi {
namespace {

constexpr std::string_view kRfRefused = "この upsystem では *RF は使えません";

// The whole line must equal the board's name: "GENERAL " with a trailing space does not list
// GENERAL. The file is read anew at each call, so an edit made meanwhile counts.
bool ListedInRfFile(platform::Env& env, const Settings& settings, LineBuffer& line,
                    std::string_view board) {
  std::optional<File> rf = File::TryOpen(env, settings.rfname, "rt");
  // No rf file means no board is listed, and answers go out as "*R".
  if (!rf) return false;
  while (ReadLine(*rf, line)) {
    if (line.view() == board) return true;
  }
  return false;
}

// The note's title: the text after "Title:" on the first line of the
// article's header that begins with it, leading spaces removed.
std::string NoteTitle(platform::Env& env, const Settings& settings, LineBuffer& line,
                      const logindex::LogIndex& index, size_t article,
                      std::string_view kept_edit_file) {
  auto fatal = [&](std::string_view message) { ExitProgram(WithKeptText(message, kept_edit_file)); };
  const logindex::ArticleRecord& record = index.article(article);
  std::string path = settings.logdir + index.log_files()[record.log_file()].name;
  std::optional<File> log = File::TryOpen(env, path, "rt");
  if (!log) fatal(path + " がオープンできません");
  log->ReadAsLog();
  if (!log->Seek(record.offset())) fatal("読み込みに失敗しました");
  while (ReadLine(*log, line)) {
    std::string_view text = line.view();
    if (!text.starts_with("Title:")) continue;
    text.remove_prefix(6);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // Copied out because `text` points into the shared line buffer. "Title:   abc" gives "abc".
    return std::string(text);
  }
  fatal("ログが破壊されています");
  return {};
}

// The record's header: "*RF" with the note's title on a board of the rf
// file, else "*R" with the reply-to number where headers carry one.
std::string Header(WriterParts& parts, const logindex::LogIndex& index,
                   const ResponseTarget& target, bool reply_to, std::string_view kept_edit_file) {
  Screen& screen = parts.screen;
  const Settings& settings = screen.settings;
  const logindex::ArticleRecord& record = index.article(target.article);
  const std::string& board = index.boards()[record.board()];
  if (ListedInRfFile(screen.env, settings, screen.line, board)) {
    if (!settings.dialect->response_files) {
      ExitProgram(WithKeptText(kRfRefused, kept_edit_file));
    }
    return TitledResponseHeader(
        board, NoteTitle(screen.env, settings, screen.line, index, target.article, kept_edit_file));
  }
  if (index.header_style != 0) {
    return ResponseHeader(board, record.note(), reply_to ? record.response() : 0);
  }
  return ResponseHeader(board, record.note());
}

void Notice(Screen& screen, std::string_view message) {
  MessageLine(screen, message);
  WaitKey(screen);
}

}  // namespace

void ResponseWriter(WriterParts& parts, const logindex::LogIndex& index,
                    const ResponseTarget& target, bool quote, bool reply_to,
                    const QuotationWriter& quotation) {
  Screen& screen = parts.screen;
  const Settings& settings = screen.settings;
  // Tested before the author, so a closed note refuses its own author too.
  if (target.note_status & logindex::ArticleRecord::kClosed) {
    Notice(screen, "このノートはクローズされています");
    return;
  }
  if ((target.note_status & logindex::ArticleRecord::kAuthorizeWriteOnly) &&
      settings.userid != target.author_id) {
    Notice(screen, "このノートは Authorize write only です");
    return;
  }
  // The rf file's rule, and the title it needs, before anything is typed.
  Header(parts, index, target, reply_to, {});

  const logindex::ArticleRecord& record = index.article(target.article);
  const std::string board = index.boards()[record.board()];
  std::string subject;
  if (index.subject_style != 0) {
    std::optional<std::string> typed =
        JapanesePrompt(screen, parts.fep, "レスポンスサブジェクト", 40);
    // Leaving here is before BeginText, so no edit file has been started.
    if (!typed) return;
    subject = *typed;
  }
  BeginText(parts, quote ? quotation : QuotationWriter{});
  std::string caption = board + "  Note " + std::to_string(record.note()) + "  " + subject;
  if (ComposeText(parts, "レスポンス書き込み", caption)) {
    // Built again because the rf file may have changed while the editor was open. Passing the edit
    // file's name lets a fatal message say where the text is.
    std::string header = Header(parts, index, target, reply_to, settings.edit_file);
    PadWriterWithBody(parts.pad, header, subject, settings.edit_file);
  }
  // Reached whether or not the text was written; a program end inside Header comes before it,
  // which leaves the edit file in place.
  RemoveArticleFiles(screen.env, settings);
}

}  // namespace tavi
