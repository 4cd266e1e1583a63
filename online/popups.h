#pragma once
#include <string>

#include "frame/camera_twin.h"
#include "platform/instance.h"
#include "platform/sprite.h"

// The notification pop-ups: each record of the pop-up queue is announced
// once by a panel that slides in at the top right, holds about five
// seconds and fades, one pop-up at a time; in battle they wait for the
// next room.

namespace online {

// What a record's pop-up shows: title, orange sub-text, icon sprite name
// (or a sprite number when the name is empty) and the rival's avatar frame
// (-1 for none).
struct PopupLook {
  std::string title;
  std::string sub;
  std::string icon;
  int icon_number = -1;
  int avatar = -1;
};

// The look of a record by its kind; kinds without a look of their own
// show as a generic notification.
PopupLook popup_look(int record);

// The pop-up step (the status bar's custom event 14): shows the head of the
// queue, defers it while in battle, or drops the whole queue when the
// player silenced server notifications and one of them is at the head.
void notification_popup_step();

// Whether a notification pop-up is on screen.
bool popup_on_screen();

// One notification pop-up, drawn on the GUI layer and touched through a
// room-space twin of where it rests. A tap during its hold dismisses it;
// when it is gone the next record of the queue is shown.
class objNotification : public plat::Instance, public frame::CameraTwin {
 public:
  ZL_KIND(objNotification)

  // Timings in units of 1/60 s: the fade-in, the hold, the fade-out.
  static constexpr double kFadeInUnits = 20;
  static constexpr double kHoldUnits = 300;
  static constexpr double kFadeOutUnits = 10;
  // Where it rests on the GUI layer, and the scale of its icon.
  static constexpr double kRightInset = 150;
  static constexpr double kGuiY = 76;
  static constexpr double kIconScale = 0.45;

  enum class Phase { FadingIn, Holding, FadingOut };

  std::string title, sub;
  const plat::Sprite* icon = nullptr;
  double icon_scale = kIconScale;
  const plat::Sprite* avatar = nullptr;  // the avatar strip, or none
  int avatar_frame = 0;
  double opacity = 0;
  double slide = 0, slide_start = 0;
  double y_offset = 0;
  double hold = kHoldUnits;
  double gui_x = 0, gui_y = kGuiY;

  void on_create() override;
  void on_step() override;
  void on_room_end() override;
  void on_press() override;
  void on_global_hold() override;
  void on_global_release() override;
  void on_draw() override {}
  void on_draw_gui() override;
  void camera_twin_update(const frame::CameraFrame& cam) override;

  // Fills the texts and pictures from a look.
  void show(const PopupLook& look);
  Phase phase() const { return phase_; }
  // Whether a press may start: only while holding.
  bool takes_taps() const { return phase_ == Phase::Holding; }
  bool pressed() const { return armed_; }

 private:
  void fade_in_step(double f);
  void hold_step(double f);
  void fade_out_step(double f);
  void follow_space();
  void start_fade_out();
  void place_hit_area();
  // Runs the pop-up step for what follows it in the queue.
  void finish();

  Phase phase_ = Phase::FadingIn;
  bool armed_ = false;
};

}  // namespace online
