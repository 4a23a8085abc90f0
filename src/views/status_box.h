// The status box and the sequencer setting: two small views over the index
// dates. `lastlogin` divides old from new (an article dated later is new),
// `historyseq` is the boundary before it, `newestseq` the newest article.
#ifndef TAVI_VIEWS_STATUS_BOX_H_
#define TAVI_VIEWS_STATUS_BOX_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "config/settings.h"
#include "logindex/log_index.h"
#include "screen/screen_state.h"

namespace tavi {

inline constexpr std::string_view kSequencerPrompt = "シーケンサの設定  ";
inline constexpr std::string_view kWrongTypedDate = "日付が正しくありません";

// "YYYY/MM/DD HH:MM" of a packed date-time (16 characters).
std::string DateText(uint32_t packed);

// The three dates and the article, mail and topic counts in a box; waits for
// any key.
void ShowStatus(Screen& screen, const logindex::LogIndex& index);

// Lets the user move `lastlogin`: up shows `historyseq`, down `lastlogin`
// again; Enter makes the old `lastlogin` the `historyseq`, takes the typed
// date (seconds 0) as `lastlogin` and marks the new articles again; ESC
// changes nothing. A date that does not read (a field out of range, a
// separator missing) is shown as wrong and the text asked for again.
void SetSequencer(Screen& screen, Settings& settings, logindex::LogIndex& index);

}  // namespace tavi

#endif  // TAVI_VIEWS_STATUS_BOX_H_
