#pragma once
#include <cstdint>
#include <string>

#include "platform/instance.h"
#include "platform/sprite.h"

namespace frame {

// A toast: a short message in a rounded box that rises while it fades in,
// holds for 50 units and fades out widening; nothing stops it early. Its
// maker may change the fields in the step that creates it.
class objFloatingInfo : public plat::Instance {
 public:
  ZL_KIND(objFloatingInfo)

  static constexpr int kLayoutTimer = 0;
  static constexpr int kHoldAlarm = 2;

  // (x, y) is the GUI point at the top centre of the box.
  std::string str;
  std::string substr;  // an amount ("x3"), right of the main text
  const plat::Sprite* icon_left = nullptr;
  const plat::Sprite* icon_right = nullptr;
  int left_sub = 0, right_sub = 0;
  double left_scale = 0.5, right_scale = 0.5;
  uint32_t d_color = 0xFFFFFF;

  double alpha = 0;
  double widening = 1;
  bool laid_out = false;
  double hw = 0;  // half-width of the main text
  double extent_left = 0, extent_right = 0;
  double icon_offset = 0, sub_offset = 0;
  // The carried notice this toast shows, -1 for an ordinary toast.
  int notice_serial = -1;

  void on_create() override;
  void on_alarm(int timer) override;
  void on_step() override;
  void on_draw() override {}
  void on_draw_gui() override;

 private:
  void lay_out();
  enum class Phase { Waiting, FadingIn, Holding, FadingOut };
  Phase phase_ = Phase::Waiting;
};

// Shows a toast at a GUI point, in front of every toast already shown
// (those move one depth level back), and returns it.
objFloatingInfo* floating_text_new(double x, double y, const std::string& text, const plat::Sprite* icon_left,
                                   const plat::Sprite* icon_right, uint32_t color);
// The same at the GUI point where a room position is seen, with a sub-text.
objFloatingInfo* floating_worldtext_new(double room_x, double room_y, const std::string& text,
                                        const std::string& sub_text, const plat::Sprite* icon_left,
                                        const plat::Sprite* icon_right, uint32_t color);
// True while any toast is showing.
bool toast_showing();

// A notice at the middle of the screen that the player sees even when the
// room changes before it could be read: the toast is shown at once, and
// until it has faded out every new room shows it again once that room is
// no longer covered by a loading screen.
objFloatingInfo* floating_notice_new(const std::string& text, uint32_t color);
// Shows the carried notices this room has not shown yet, when nothing
// covers the room (no loading screen, no room change asked for). The frame
// service runs it every step, and with `room_started` when it is made in a
// new room, which only marks them all as not shown there.
void carried_notices_step(bool room_started);

}  // namespace frame
