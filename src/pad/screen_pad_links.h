// The pad writer's links to the open net: the index's header style and the
// screen's message line.
#ifndef TAVI_PAD_SCREEN_PAD_LINKS_H_
#define TAVI_PAD_SCREEN_PAD_LINKS_H_

#include "logindex/log_index.h"
#include "pad/pad_writer.h"
#include "screen/screen_state.h"

namespace tavi {

class ScreenPadLinks : public PadWriterLinks {
 public:
  ScreenPadLinks(Screen& screen, const logindex::LogIndex& index)
      : screen_(screen), index_(index) {}
  bool HeaderStyle() override;
  void ShowNotice(std::string_view message) override;

 private:
  Screen& screen_;
  const logindex::LogIndex& index_;
};

}  // namespace tavi

#endif  // TAVI_PAD_SCREEN_PAD_LINKS_H_
