#include "startup/net_chooser.h"

#include "screen/popups.h"
#include "screen/screen.h"

namespace tavi {

void ChooseNets(App& app, const std::vector<NetEntry>& nets,
                const std::function<void(App&, std::string_view)>& run) {
  int count = static_cast<int>(std::min(nets.size(), static_cast<size_t>(kPopupLines)));
  int selection = 0;
  for (;;) {
    for (int i = 0; i < count; ++i) app.screen_state.popup[i] = nets[i].display_name;
    DrawFrame(app.screen, "ネット選択");
    int chosen = Chooser(app.screen, selection, count);
    if (chosen < 0) return;
    selection = chosen;
    run(app, nets[chosen].netid);
  }
}

}  // namespace tavi
