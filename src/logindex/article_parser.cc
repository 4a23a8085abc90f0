#include "logindex/article_parser.h"

#include "base/exit_program.h"
#include "logindex/log_text.h"
#include "logindex/parse_date.h"
#include "sjis/sjis.h"

namespace tavi::logindex {
namespace {

// The prefix the fast path reads an article's first line by.
constexpr std::string_view kUsualNotePrefix = "Note ";

bool Contains(std::string_view text, std::string_view setting) {
  return !setting.empty() && sjis::Find(text, setting) != sjis::npos;
}

constexpr std::string_view kDeleted = "** 削除されています **";

// The number an article responds to, as the flag word holds it: in bits
// 0-12 only, so that a large number cannot set the status bits above.
uint16_t RespondsTo(std::string_view text) {
  return static_cast<uint16_t>(Number(text)) & 0x1FFF;
}

// Up to nine digits at text[at]: their count (0 when none) and value.
struct Digits {
  size_t count = 0;
  uint32_t value = 0;
};
Digits ShortNumber(std::string_view text, size_t at) {
  Digits d;
  while (d.count < 9 && at + d.count < text.size()) {
    auto v = static_cast<unsigned>(static_cast<unsigned char>(text[at + d.count]) - '0');
    if (v > 9) break;
    d.value = d.value * 10 + v;
    ++d.count;
  }
  return d;
}

// What an article adds once its header lines are read: the newest-date
// bookkeeping and the record.
void AddArticle(ScanContext& scan, uint32_t offset, uint8_t board, uint16_t note,
                uint16_t response, uint32_t date, uint16_t flags) {
  Settings& dates = scan.settings;
  if (date > dates.newestseq) {
    if (!scan.first_newer) {
      dates.historyseq = dates.lastlogin;
      dates.lastlogin = dates.newestseq;
      scan.first_newer = true;
    }
    dates.newestseq = date;
  }

  ArticleRecord& r = scan.index.NextArticle();
  r.set_board(board);
  r.set_log_file(static_cast<uint8_t>(scan.current_log));
  r.set_note(note);
  r.set_response(response);
  r.set_date(date);
  r.set_offset(offset);
  r.set_flags(flags);
  scan.index.AddArticle();
}

}  // namespace

bool IsNoteHeaderLine(std::string_view line, const Dialect& dialect) {
  std::string_view prefix = dialect.note_prefix;
  if (!StartsWith(line, prefix)) return false;
  // The usual line: digits straight behind the prefix, then the "(", which
  // is then the first one.
  if (Digits d = ShortNumber(line, prefix.size());
      d.count > 0 && prefix.size() + d.count < line.size() && line[prefix.size() + d.count] == '(') {
    if (d.value == 0) return false;
    std::string_view rest = line.substr(prefix.size() + d.count + 1);
    if (rest.empty() || rest.back() != ')') return false;
    // Single bytes up to the last: it is the first ")" unless there is another.
    size_t i = 0;
    while (i + 1 < rest.size() && rest[i] != ')' && static_cast<unsigned char>(rest[i]) < 0x80) ++i;
    if (i + 1 == rest.size()) return true;
    size_t close = sjis::FindChar(rest, ')');
    return close != sjis::npos && close + 1 == rest.size();
  }
  if (Number(line.substr(prefix.size())) == 0) return false;
  size_t open = sjis::FindChar(line, '(');
  if (open == sjis::npos) return false;
  size_t close = sjis::FindChar(line.substr(open + 1), ')');
  return close != sjis::npos && open + 1 + close == line.size() - 1;
}

bool ParseUsualArticle(ScanContext& scan, uint32_t offset) {
  LogIndex& index = scan.index;
  const Settings& s = scan.settings;
  if (s.dialect->note_prefix != kUsualNotePrefix || index.article_count() == index.logmax()) return false;
  LogReader& reader = *scan.reader;
  const size_t mark = reader.Mark();
  auto give_up = [&] {
    reader.Rewind(mark);
    return false;
  };

  // "Note 12(BOARD)": the note number straight behind "Note ".
  std::string_view l1 = scan.line();
  Digits note = ShortNumber(l1, 5);
  if (note.count == 0 || note.count > 5 || note.value > 65535 || 5 + note.count >= l1.size() ||
      l1[5 + note.count] != '(') {
    return false;
  }
  size_t open = 5 + note.count;
  std::string_view board_name = l1.substr(open + 1, l1.size() - 1 - (open + 1));

  // The kind line; a number with a sign or other blanks than spaces goes the
  // long way.
  std::string_view l2;
  if (!reader.NextBuffered(&l2)) return give_up();
  uint16_t response = 0;
  if (StartsWith(l2, "[ RESPONSE:")) {
    size_t at = 11;
    while (at < l2.size() && l2[at] == ' ') ++at;
    if (at < l2.size() && (l2[at] == '+' || l2[at] == '-' || (l2[at] >= '\t' && l2[at] <= '\r'))) {
      return give_up();
    }
    Digits d = ShortNumber(l2, at);
    if (d.count == 9) return give_up();
    response = static_cast<uint16_t>(d.value);
  } else if (!StartsWith(l2, "[ BASENOTE ")) {
    return give_up();
  }
  // One walk over the kind line: whether it holds only single bytes (then
  // every position starts a character), and whether a flag text can be in it.
  unsigned any = 0;
  bool may_hold_flag = false;
  for (char c : l2) {
    auto b = static_cast<unsigned char>(c);
    any |= b;
    may_hold_flag |= scan.flag_text_starts[b];
  }
  const bool ascii = any < 0x80;
  auto contains = [&](std::string_view setting) {
    if (!ascii) return Contains(l2, setting);
    if (setting.empty() || setting.size() > l2.size()) return false;
    // Kind lines are short: a plain walk beats a library search per setting.
    for (size_t at = 0; at + setting.size() <= l2.size(); ++at) {
      if (l2[at] == setting[0] && l2.compare(at, setting.size(), setting) == 0) return true;
    }
    return false;
  };
  uint16_t flags = 0;
  if (may_hold_flag) {
    if (contains(s.closed)) flags |= ArticleRecord::kClosed;
    if (contains(s.awonly)) flags |= ArticleRecord::kAuthorizeWriteOnly;
    if (contains(s.important)) flags |= ArticleRecord::kImportant;
  }

  std::string_view line;
  if (!reader.NextBuffered(&line)) return give_up();
  uint32_t lines = 2;
  const bool deleted = line == kDeleted;
  bool subject = false;
  bool lines_form_seen = false;
  uint32_t date = 0;
  if (!deleted) {
    if (!reader.NextBuffered(&line)) return give_up();
    ++lines;
    if (StartsWith(line, "Subject:")) {
      subject = true;
      if (!reader.NextBuffered(&line)) return give_up();
      ++lines;
      if (line.size() >= 12 && line.substr(9, 3) == "re:") flags |= RespondsTo(line.substr(12));
    }
    // "Date :" (or "Date:" once the "Lines: " form was seen) at the start;
    // or, with KTXzmm or once seen, "Lines: 8  Date: 1995-06-10 12:34:56".
    std::string_view text;
    const bool lines_form = StartsWith(line, "Lines: ");
    if (index.header_style ? StartsWith(line, "Date:") : StartsWith(line, "Date :")) {
      text = line.substr(index.header_style ? 5 : 6);
    } else if (lines_form && (index.header_style || s.dialect->lines_headers)) {
      // The first "Date:" (without the form seen: no "Date :" anywhere),
      // behind single bytes only, so that it starts a character.
      if (!index.header_style && line.find("Date :") != std::string_view::npos) return give_up();
      size_t at = line.find("Date:");
      if (at == std::string_view::npos) return give_up();
      for (size_t i = 0; i < at; ++i) {
        if (static_cast<unsigned char>(line[i]) >= 0x80) return give_up();
      }
      text = line.substr(at + 5);
    } else {
      return give_up();
    }
    std::optional<uint32_t> usual = UsualDate(text, lines_form);
    if (!usual) return give_up();
    date = *usual;
    // The "Lines: " form sets the header style before the line after the
    // date is looked at.
    lines_form_seen = lines_form;
    if ((index.header_style || lines_form_seen) && response != 0) {
      if (!reader.NextBuffered(&line)) return give_up();
      ++lines;
      if (StartsWith(line, "Response-To: ")) flags |= RespondsTo(line.substr(12));
    }
  }

  // Every line is read and fits: only now does anything change.
  index.log_file(scan.current_log).lines += lines;
  scan.SetLine(line);
  auto board = static_cast<uint8_t>(index.RegisterBoard(board_name));
  if (deleted) return true;
  if (subject) index.subject_style = 1;
  if (lines_form_seen) index.header_style = 1;
  AddArticle(scan, offset, board, static_cast<uint16_t>(note.value), response, date, flags);
  return true;
}

void ParseArticle(ScanContext& scan, uint32_t offset) {
  if (!ParseUsualArticle(scan, offset)) ParseArticleLineByLine(scan, offset);
}

void ParseArticleLineByLine(ScanContext& scan, uint32_t offset) {
  LogIndex& index = scan.index;
  const Settings& s = scan.settings;
  if (index.article_count() == index.logmax()) ExitProgram("そろそろログの整理をして下さい");

  // The header line: board and note number.
  std::string_view l1 = scan.line();
  size_t open = sjis::FindChar(l1, '(');
  uint8_t board = static_cast<uint8_t>(
      index.RegisterBoard(l1.substr(open + 1, l1.size() - 1 - (open + 1))));
  bool overflow = false;
  int32_t note = Number(l1.substr(s.dialect->note_prefix.size()), &overflow);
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
  if (scan.line() == kDeleted) return;

  scan.NextLine();
  if (StartsWith(scan.line(), "Subject:")) {
    index.subject_style = 1;
    scan.NextLine();
    std::string_view l5 = scan.line();
    if (l5.size() >= 12 && l5.substr(9, 3) == "re:") flags |= RespondsTo(l5.substr(12));
  }

  // The date line: "Date :", or "Date:" once the "Lines: " form was seen.
  std::string_view date_line = scan.line();
  std::optional<std::string_view> date_text =
      After(date_line, index.header_style ? "Date:" : "Date :");
  if (!date_text && s.dialect->lines_headers) date_text = After(date_line, "Date:");
  if (!date_text) scan.ErrorAtLine("不正なタイムスタンプです");
  uint32_t date = ParseDate(scan, *date_text, date_line);

  if (index.header_style && response != 0) {
    scan.NextLine();
    if (StartsWith(scan.line(), "Response-To: ")) flags |= RespondsTo(scan.line().substr(12));
  }

  AddArticle(scan, offset, board, static_cast<uint16_t>(note), response, date, flags);
}

}  // namespace tavi::logindex
