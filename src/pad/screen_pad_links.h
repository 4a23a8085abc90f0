// The pad writer's links to the open net: the index's header style and the
// screen's message line.
#ifndef TAVI_PAD_SCREEN_PAD_LINKS_H_
#define TAVI_PAD_SCREEN_PAD_LINKS_H_

#include "pad/pad_writer.h"

namespace tavi {

class ScreenPadLinks : public PadWriterLinks {
 public:
  explicit ScreenPadLinks(App& app) : app_(app) {}
  bool HeaderStyle() override;
  void ShowNotice(std::string_view message) override;

 private:
  App& app_;
};

}  // namespace tavi

#endif  // TAVI_PAD_SCREEN_PAD_LINKS_H_
