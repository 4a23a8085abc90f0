#include "logindex/article_parser.h"

#include "logindex/log_text.h"
#include "sjis/sjis.h"
#include "startup/exit_program.h"

namespace tavi::logindex {
namespace {

std::string_view NotePrefix(UpSystem upsystem) {
  return upsystem == UpSystem::KTXasc ? " Note " : "Note ";
}

bool Contains(std::string_view text, std::string_view setting) {
  return !setting.empty() && sjis::Find(text, setting) != sjis::npos;
}

}  // namespace

bool IsNoteHeaderLine(std::string_view line, UpSystem upsystem) {
  std::string_view prefix = NotePrefix(upsystem);
  if (!StartsWith(line, prefix)) return false;
  if (Number(line.substr(prefix.size())) == 0) return false;
  size_t open = sjis::FindChar(line, '(');
  if (open == sjis::npos) return false;
  size_t close = sjis::FindChar(line.substr(open + 1), ')');
  return close != sjis::npos && open + 1 + close == line.size() - 1;
}

void ParseArticle(ScanContext& scan, uint32_t offset) {
  LogIndex& index = scan.index;
  const Settings& s = scan.settings;
  if (index.article_count() == index.logmax()) ExitProgram("そろそろログの整理をして下さい");

  // The header line: board and note number.
  std::string_view l1 = scan.line();
  size_t open = sjis::FindChar(l1, '(');
  uint8_t board = static_cast<uint8_t>(
      index.RegisterBoard(l1.substr(open + 1, l1.size() - 1 - (open + 1))));
  bool overflow = false;
  int32_t note = Number(l1.substr(NotePrefix(s.upsystem).size()), &overflow);
  if (overflow || note > 65535) scan.ErrorAtLine("ノート番号が大きすぎます");

  // The kind line: base note or response, and the note's status.
  scan.NextLine();
  std::string_view l2 = scan.line();
  uint16_t response = 0;
  if (StartsWith(l2, "[ BASENOTE ")) {
    response = 0;
  } else if (StartsWith(l2, "[ RESPONSE:")) {
    response = static_cast<uint16_t>(Number(l2.substr(11)));
  } else {
    scan.ErrorAtLine("不正な記述が有りました");
  }
  uint16_t flags = 0;
  if (Contains(l2, s.closed)) flags |= ArticleRecord::kClosed;
  if (Contains(l2, s.awonly)) flags |= ArticleRecord::kAuthorizeWriteOnly;
  if (Contains(l2, s.important)) flags |= ArticleRecord::kImportant;

  scan.NextLine();
  if (scan.line() == "** 削除されています **") return;

  scan.NextLine();
  if (StartsWith(scan.line(), "Subject:")) {
    index.subject_style = 1;
    scan.NextLine();
    std::string_view l5 = scan.line();
    if (l5.size() >= 12 && l5.substr(9, 3) == "re:") {
      flags |= static_cast<uint16_t>(Number(l5.substr(12)));
    }
  }

  // The date line: "Date :", or "Date:" once the "Lines: " form was seen.
  std::string_view date_line = scan.line();
  std::optional<std::string_view> date_text =
      After(date_line, index.header_style ? "Date:" : "Date :");
  if (!date_text && s.upsystem == UpSystem::KTXzmm) date_text = After(date_line, "Date:");
  if (!date_text) scan.ErrorAtLine("不正なタイムスタンプです");
  uint32_t date = ParseDate(scan, *date_text, date_line);

  if (index.header_style && response != 0) {
    scan.NextLine();
    if (StartsWith(scan.line(), "Response-To: ")) {
      flags |= static_cast<uint16_t>(Number(scan.line().substr(12)));
    }
  }

  Settings& dates = scan.settings;
  if (date > dates.newestseq) {
    if (!scan.first_newer) {
      dates.historyseq = dates.lastlogin;
      dates.lastlogin = dates.newestseq;
      scan.first_newer = true;
    }
    dates.newestseq = date;
  }

  ArticleRecord& r = index.NextArticle();
  r.set_board(board);
  r.set_log_file(static_cast<uint8_t>(scan.current_log));
  r.set_note(static_cast<uint16_t>(note));
  r.set_response(response);
  r.set_date(date);
  r.set_offset(offset);
  r.set_flags(flags);
  index.AddArticle();
}

}  // namespace tavi::logindex
