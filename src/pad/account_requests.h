// The requests about a member rather than a note: the user's new handle
// ("*HA", on 3m_auto "*HD") and the user's memo ("*MEMO"); a member's
// profile ("*PR") is in pad/profile_request.h. Each asks for its value, asks
// for confirmation in a box, and writes one record; which hosts understand
// them depends on `upsystem`. The caller redraws afterwards.
#ifndef TAVI_PAD_ACCOUNT_REQUESTS_H_
#define TAVI_PAD_ACCOUNT_REQUESTS_H_

#include <optional>
#include <string>
#include <string_view>

#include "pad/pad_writer.h"
#include "screen/screen_state.h"

namespace tavi {

// The `handle` command: KTXmmm, cctmmm, 3m_auto and KTXzmm.
void HandleChange(Screen& screen, Pad& pad);
// The `chgmemo` command: KTXzmm only.
void MemoChange(Screen& screen, Pad& pad);
// The "ID" box of the common commands, room for 8 characters, starting
// empty; the id when it ends with Enter and is not empty.
std::optional<std::string> AskMemberId(Screen& screen);

}  // namespace tavi

#endif  // TAVI_PAD_ACCOUNT_REQUESTS_H_
