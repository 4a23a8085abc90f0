// The chooser of the registered nets, shown when no net is named on the
// command line and two or more are registered.
#ifndef TAVI_STARTUP_NET_CHOOSER_H_
#define TAVI_STARTUP_NET_CHOOSER_H_

#include <functional>
#include <string_view>
#include <vector>

#include "config/nets.h"
#include "screen/screen_state.h"

namespace tavi {

// Offers the nets' display names under the title "ネット選択" until the user
// cancels; each choice runs `run` on the net's id and the chooser comes back
// on the net just left.
void ChooseNets(Screen& screen, const std::vector<NetEntry>& nets,
                const std::function<void(std::string_view netid)>& run);

}  // namespace tavi

#endif  // TAVI_STARTUP_NET_CHOOSER_H_
