// Mails and topics as captured.
#ifndef TAVI_LOGINDEX_MAIL_TOPIC_PARSER_H_
#define TAVI_LOGINDEX_MAIL_TOPIC_PARSER_H_

#include <cstdint>

#include "logindex/scan_context.h"

namespace tavi::logindex {

// Called once the mail's opening lines were read ("Number : " and
// "Sender : ", or "メール番号" with KTXasc); reads the stamp (or "From")
// line and adds one mail record.
void ParseMail(ScanContext& scan, uint32_t offset);

// Called once "Number : " and "Subject: " were read; skips a line, reads the
// stamp line and adds one topic record.
void ParseTopic(ScanContext& scan, uint32_t offset, int32_t number);

}  // namespace tavi::logindex

#endif  // TAVI_LOGINDEX_MAIL_TOPIC_PARSER_H_
