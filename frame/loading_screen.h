#pragma once
#include <string>

#include "platform/instance.h"

namespace frame {

// The loading cover behind which every room change happens: drawn over the
// whole GUI layer with a pulsing loading text, it fades in, calls its owner
// back once it has been opaque for `wait_time` units, and fades out when its
// owner starts frame timer 1. Its opacity and pulse are handed to the next
// room's cover through the hand-over globals of frame::State.
class objLoadingDisplay : public plat::Instance {
 public:
  ZL_KIND(objLoadingDisplay)

  static constexpr int kFadeInTimer = 0;
  // The owner sets this frame timer to 1 to fade the cover out.
  static constexpr int kFadeOutTimer = 1;
  static constexpr int kPulseTimer = 2;
  static constexpr int kDepthTimer = 4;
  // Soft alarm and alarm event of the call-back.
  static constexpr int kCallBackAlarm = 5;

  int ready = 0;            // 1 from one frame after the cover became opaque
  double image_alpha2 = 0;  // pulse of the text, 0.4 to 1 once running
  int draw_loading_icon = 1;
  std::string str_load;
  plat::InstanceId myCTRL = plat::kNoone;
  double wait_time = 30;  // units between ready and the call-back

  void on_create() override;
  void on_alarm(int timer) override;
  void on_room_end() override;
  void on_draw() override {}
  void on_draw_gui() override;

  // The command sent back to the owner ("" for none): its valueReturn.
  std::string command() const;
  // Asks for the fade-out; it starts once the cover is ready.
  void fade_out() { alarm[kFadeOutTimer] = 1; }
  // True while the text's pulse is rising (phase 2), false while falling (3).
  bool pulse_rising() const { return pulse_phase_ == 2; }

 private:
  void fade_in_step();
  void fade_out_step();
  void pulse_step();
  void call_back();

  // One frame timer runs the pulse in both directions, so a turn at either
  // end always waits for the next frame.
  int pulse_phase_ = 2;
};

// A plain cover (no owner, no command), as the rooms' controllers create
// on entry; it starts as opaque as the last cover left it.
objLoadingDisplay* loading_screen_new();
// Leaving a room: a cover that calls `controller` back with `go_command`
// once the screen is covered; the controller stops taking input meanwhile.
objLoadingDisplay* loading_screen_leave(plat::InstanceId controller, const std::string& go_command);
// Entering a room: when the room must start behind a cover, creates it at
// once; then starts the graphics pre-loader, which answers "mnGraphLoaded"
// to `controller`. Returns the cover, or -1 when none was needed.
plat::InstanceId loading_screen_enter(plat::InstanceId controller);
// The room is ready to be seen: fades the entry cover out (if it is still
// there) and clears `create_load_screen`.
void loading_screen_lift(plat::InstanceId cover);

}  // namespace frame
