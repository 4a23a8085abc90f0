/*
 * Loops over the file selector, asks about each chosen file and adds a pad record for each yes,
 * all under one header built from the id.
 */
#include "pad/file_mail_writer.h"

#include <string>

#include "filer/select_file.h"
#include "pad/pad_records.h"
#include "screen/keyboard.h"
#include "screen/popups.h"
#include "sjis/sjis.h"

namespace tavi {

void FileMailWriter(WriterParts& parts, std::string_view id_in) {
  Screen& screen = parts.screen;
  // The id may live in the shared line buffer, which the prompts fill.
  const std::string id(id_in);
  const std::string header = FileMailHeader(id);
  while (SelectFile(screen, parts.filer, "バイナリメール送信")) {
    const std::string path = parts.filer.chosen;
    SetPopupLines(screen, {"送信してよろしいですか？", id, path});
    MessageBox(screen, 0, 3);
    // Any other answer returns to the selector without a record.
    if (ReadAnswer(screen) != Answer::yes) continue;
    // "/tmp/a.zip" gives the name "a.zip"; a path without a slash is used whole.
    size_t slash = sjis::FindLastChar(path, '/');
    std::string name = slash == sjis::npos ? path : path.substr(slash + 1);
    PadWriter(parts.pad, header, FileMailText(name, path));
  }
  // Checked once the selector is left, even if nothing was sent.
  if (id == screen.settings.userid) {
    MessageLine(screen, "マクロの作者さんですか？ 開発頑張って下さい");
    WaitKey(screen);
  }
}

}  // namespace tavi
