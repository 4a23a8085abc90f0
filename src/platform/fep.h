// The resident input method's control kit. A terminal's input method lives
// outside the program, so there is nothing to switch: the four operations do
// nothing, and the calls stay where the program makes them.
#ifndef TAVI_PLATFORM_FEP_H_
#define TAVI_PLATFORM_FEP_H_

namespace tavi::platform {

class Fep {
 public:
  void Initialise() {}
  void Terminate() {}
  void On() {}
  void Off() {}
};

}  // namespace tavi::platform

#endif  // TAVI_PLATFORM_FEP_H_
