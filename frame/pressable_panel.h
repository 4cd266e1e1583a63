#pragma once

#include "frame/camera_twin.h"
#include "frame/owner.h"
#include "platform/instance.h"

namespace frame {

// A GUI panel that is tapped through its room-space twin: a press shows
// frame 1, holding follows the pointer (frame 1 over the panel, 0 outside),
// and a release while frame 1 shows sends the panel's command to its owner
// with the tap sound. The status panels beside the figures are children.
class PressablePanel : public plat::Instance, public CameraTwin {
 public:
  plat::InstanceId myCTRL = plat::kNoone;
  int ok = 1;

  int shown_frame() const { return static_cast<int>(image_index); }

  void on_press() override;
  void on_global_hold() override;
  void on_global_release() override;

 protected:
  // The owner's extra condition on a press and on a release; every panel
  // also needs its own and its owner's `ok`, and a press no open message box.
  virtual bool owner_takes_taps(const Owner& owner) const {
    (void)owner;
    return true;
  }
  // Whether a fired panel keeps showing frame 1.
  virtual bool stays_lit_after_tap() const { return false; }
  Owner* owner() const { return owner_of(myCTRL); }

 private:
  bool pressed_ = false;
};

}  // namespace frame
