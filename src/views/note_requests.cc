/*
 * Turns a close or delete command on the current article into a pad record. Both requests run the
 * same steps: they return silently if the dialect lacks the request or no article is current, show
 * the first refusal that applies, ask for confirmation and only then write. The author and note
 * status in the reading state must already be those of the current article.
 */
#include "views/note_requests.h"

#include <string>
#include <string_view>

#include "logindex/records.h"
#include "pad/pad_records.h"
#include "screen/keyboard.h"
#include "screen/popups.h"

namespace tavi {
namespace {

// Shows the refusal and waits for a key; true when there was one.
bool Refused(Screen& screen, std::string_view message) {
  if (message.empty()) return false;
  MessageLine(screen, message);
  WaitKey(screen);
  return true;
}

bool Confirmed(Screen& screen, std::string_view question) {
  MessageLine(screen, question);
  return ReadAnswer(screen) == Answer::yes;
}

// The current article, when the reading stands on one.
const logindex::ArticleRecord* Current(const ViewParts& parts) {
  // The sign is tested before the cast, which would turn a negative index into a huge one.
  long current = parts.reading.current_article;
  if (current < 0 || static_cast<size_t>(current) >= parts.index.article_count()) return nullptr;
  return &parts.index.article(static_cast<size_t>(current));
}

}  // namespace

void CloseRequest(ViewParts& parts) {
  Screen& screen = parts.screen;
  const Settings& s = screen.settings;
  if (!s.dialect->close_requests) return;
  const logindex::ArticleRecord* article = Current(parts);
  if (article == nullptr) return;
  // The first condition that holds gives the message. An empty userid is caught before the
  // comparison, so it can never match an author with an empty id.
  std::string_view refusal =
      article->response() != 0                      ? "ベースノート以外では使えません"
      : s.userid.empty()                            ? "userid が設定されていません"
      : s.userid != parts.reading.author.id         ? "他人の開いたノートなのでクローズできません"
      : parts.reading.note.status & logindex::ArticleRecord::kClosed ? "既にクローズされています"
                                                    : "";
  if (Refused(screen, refusal)) return;
  if (!Confirmed(screen, "クローズしてよろしいですか？")) return;
  // The header depends on the board alone, which lets closes on one board share a record: notes 12
  // and 13 become two lines under one header.
  PadWriter(parts.pad, CloseHeader(parts.index.boards()[article->board()]),
            CloseText(article->note()));
}

void DeleteRequest(ViewParts& parts) {
  Screen& screen = parts.screen;
  const Settings& s = screen.settings;
  if (!s.dialect->delete_requests) return;
  const logindex::ArticleRecord* article = Current(parts);
  if (article == nullptr) return;
  // The reverse of the close rule: response 0, the base note, is refused here.
  std::string_view refusal =
      article->response() == 0                      ? "ベースノートでは使えません"
      : s.userid.empty()                            ? "userid が設定されていません"
      : s.userid != parts.reading.author.id         ? "他人の書いた記事なので削除できません"
      : parts.reading.note.status & logindex::ArticleRecord::kClosed ? "ノートがクローズされています"
                                                    : "";
  if (Refused(screen, refusal)) return;
  if (!Confirmed(screen, "削除してよろしいですか？")) return;
  PadWriter(parts.pad, DeleteHeader(parts.index.boards()[article->board()]),
            DeleteText(article->note(), article->response()));
}

}  // namespace tavi
