// Small capture logs with mails and topics, for the tests of the mail and
// topic views and of the reading loops. Lines are CR LF; the literals are
// Shift-JIS in the test binary.
#ifndef TAVI_TESTING_MAIL_TOPIC_LOGS_H_
#define TAVI_TESTING_MAIL_TOPIC_LOGS_H_

#include <string>
#include <vector>

#include "testing/scan_fixture.h"

namespace tavi {

// Lines each followed by "\n", to compare a text shown at once.
inline std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// A connection on a host of the default dialect: three topics (numbers 7,
// 9 and 7 again: the host renumbered), then three mails (a text mail, a
// file mail, a mail the host's prompt does not end), then one board.
inline std::string MailsAndTopicsLog() {
  return logindex::CrLf({
      "*** 接続しました ***",
      "Type [?] for help.",
      "MAIN>",
      "Number : 7",
      "Subject: 次回のオフ会",
      "Author : SYSOP (管理人)",
      "Stamp  : 95/06/10 09:00:00",
      "",
      "オフ会は来月です。",
      "NEWS>",
      "Number : 9",
      "Subject: 新しい機種",
      "Author : PCS00009 (まさる)",
      "Stamp  : 95/06/10 09:30:00",
      "NEWS>",
      "Number : 7",
      "Subject: 再掲",
      "Author : SYSOP (管理人)",
      "Stamp  : 95/06/10 10:00:00",
      "",
      "再掲です。",
      "NEWS>",
      "Number : 1",
      "Sender : PCS00001 (たろう)",
      "Stamp  : 95/06/10 12:34:56",
      "To     : PCS00123",
      "Title  : はじめまして",
      "",
      "よろしくお願いします。",
      "表示の件です。",
      "<s>ave, <r>eply, <n>ext, <q>uit : ",
      "Number : 2",
      "Sender : PCS00002 (はなこ)",
      "Stamp  : 95/06/11 08:00:00",
      "To     : PCS00123",
      "Title  : photo.lzh",
      "",
      "ファイル名 : photo.lzh  (1234 バイト)",
      "受信しますか ? (y/n) : n",
      "<s>ave, <r>eply, <n>ext, <q>uit : ",
      "Number : 3",
      "Sender : PCS00003 (Ken)",
      "Stamp  : 95/06/12 07:00:00",
      "To     : PCS00123",
      "Title  : 日記",
      "",
      "今日は雨でした。",
      "MAIN>",
      "<GENERAL>",
      "Note 12(GENERAL)",
      "[ BASENOTE ]",
      "Title: はじめまして",
      "Bytes: 10  Author: PCS00001 (たろう)  Date : 95/06/10 12:00:00",
      "",
      "本文です。",
      "",
      "-- SCAN COMPLETED --",
      "-- DISCONNECTED --",
  });
}

// The same kind of connection on a KTXasc host: two mails, no topics.
inline std::string AscMailsLog() {
  return logindex::CrLf({
      "*** 接続しました ***",
      "NOTES>>",
      "メール番号 1",
      "From PCS00001 Sat Jun 10 12:34:56 1995",
      "From: PCS00001 (たろう)",
      "To: PCS00123",
      "Date: Sat, 10 Jun 1995 12:34:56 +0900",
      "Subject: はじめまして",
      "",
      "よろしくお願いします。",
      "(ヘルプ[?] 表示[番号] 返答[r] 終了[q])",
      "メール番号 2",
      "From PCS00002 Sun Jun 11 08:00:00 1995",
      "From: PCS00002 (はなこ)",
      "To: PCS00123",
      "Subject: 写真",
      "",
      "写真を送ります。",
      "##### 自動実行　終了 #####",
  });
}

}  // namespace tavi

#endif  // TAVI_TESTING_MAIL_TOPIC_LOGS_H_
