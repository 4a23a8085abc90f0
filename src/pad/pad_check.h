// The pad check at the opening of a net (`padcheck`): a pad file left from
// before is shown in the prompt pager with the question whether to delete
// it, before the macro system carries it out at the next connection.
#ifndef TAVI_PAD_PAD_CHECK_H_
#define TAVI_PAD_PAD_CHECK_H_

#include <string_view>

#include "pager/display_line_reader.h"
#include "pager/pager_buffer.h"
#include "screen/common_command_handler.h"
#include "screen/screen_state.h"

namespace tavi {

// The line under the title of the pad check and the write confirmation.
inline constexpr std::string_view kPagerSeparator =
    "-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=";
inline constexpr std::string_view kPadCheckTitle = "パッドチェック";
inline constexpr std::string_view kPadCheckQuestion = "パッドファイルを削除しますか？ [ret] [esc]";
inline constexpr std::string_view kPadNotDeleted = "パッドファイルを削除できません";

// Does nothing unless `padcheck` is on and the pad (`padname`) can be
// opened. Otherwise shows it and asks until the answer is yes (the pad is
// deleted) or no (it stays); help shows the "askif" help first. The pad's
// encoded blocks are folded by the display-line reader with `ends_article`.
void PadCheck(Screen& screen, PagerBuffer& pager, const CommonCommandHandler& common_command,
              const EndsArticleTest& ends_article);

}  // namespace tavi

#endif  // TAVI_PAD_PAD_CHECK_H_
