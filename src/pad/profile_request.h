// The profile request: asks the host, through the pad, to show a member's
// profile at the next connection (KTXmmm and cctmmm only).
#ifndef TAVI_PAD_PROFILE_REQUEST_H_
#define TAVI_PAD_PROFILE_REQUEST_H_

#include <string_view>

#include "pad/pad_writer.h"
#include "screen/screen_state.h"

namespace tavi {

// Confirms and writes the "*PR" record for `id`; on other upsystems it does
// nothing and asks nothing.
void ProfileRequest(Screen& screen, Pad& pad, std::string_view id);
// The upsystems whose hosts give profiles.
bool ProfilesAvailable(const Dialect& dialect);

}  // namespace tavi

#endif  // TAVI_PAD_PROFILE_REQUEST_H_
