/*
 * Alternates between a popup list of nets and the caller's `run`, until the chooser returns a
 * negative index.
 */
#include "startup/net_chooser.h"

#include "screen/popups.h"
#include "screen/screen.h"

namespace tavi {

void ChooseNets(Screen& screen, const std::vector<NetEntry>& nets,
                const std::function<void(std::string_view netid)>& run) {
  // Nets past the first kPopupLines are not offered.
  int count = static_cast<int>(std::min(nets.size(), static_cast<size_t>(kPopupLines)));
  int selection = 0;
  for (;;) {
    // Filled again each round, since `run` may have overwritten these shared lines.
    for (int i = 0; i < count; ++i) screen.state.popup[i] = nets[i].display_name;
    auto frame = [&screen] { DrawFrame(screen, "ネット選択"); };
    frame();
    int chosen = Chooser(screen, selection, count, frame, "netselect");
    if (chosen < 0) return;
    selection = chosen;
    run(nets[chosen].netid);
  }
}

}  // namespace tavi
