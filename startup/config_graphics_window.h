#pragma once
#include <array>
#include <string>

#include "frame/owner.h"
#include "platform/device.h"

namespace startup {

// The number of graphics levels; level L stands for quality L - 1.
inline constexpr int kGraphicsLevels = 5;

// May level 1 to 5 be selected on a display `display_height` pixels high?
// The highest level needs a desktop.
bool graphics_level_enabled(int level, bool desktop, int display_height);
// Width of the bar's filled part, in source pixels, for a level.
double graphics_bar_width(int level);
// The level under the pointer, `m` GUI units right of the bar's left end.
int graphics_level_at(double m);

// The graphics quality window: a bar of five levels with "+" and "-", a
// select button (dimmed on a level the display cannot use) and a button
// that returns to the recommended quality. The levels can all be looked
// at; a choice sets the quality, answers the owner and closes the window.
class ConfigGraphicsWindow : public frame::Owner {
 public:
  ZL_KIND(ConfigGraphicsWindow)

  // The bar: half its width either side of the centre, and the band below
  // the centre line where a press takes it.
  static constexpr double kBarHalfWidth = 175;
  static constexpr double kBarTop = 2, kBarBottom = 57;

  // The owner and its answer; the levels, the one shown and which may be
  // selected, with their texts; the bar's fill and end mark; a drag on the
  // bar; a level chosen; the fade and zoom.
  plat::InstanceId myCTRL = plat::kNoone;
  std::string valueToReturn;
  int units_amount_max = kGraphicsLevels;
  int current_config = 1;
  std::array<bool, kGraphicsLevels> config_enable{};
  std::array<std::string, kGraphicsLevels> config_name{};
  std::array<std::string, kGraphicsLevels> config_desc{};
  double w_bar = 0;
  int show_glow = 0;
  int changing = 0;
  int restart = 0;
  double alpha = 0;
  double scale = 1.25;
  // The build the levels are judged for (the set-up reads it).
  bool desktop = plat::is_desktop();
  // The select button, dimmed on a level that cannot be selected.
  plat::InstanceId bt_select = plat::kNoone;

  // The handlers: fades, the bar's press, drag and release, and the drawing.
  void on_create() override;
  void on_step() override;
  void on_global_press() override;
  void on_global_release() override;
  // 10 commands, 12 refresh, 15 set-up.
  void on_user_event(int n) override;
  void on_draw() override {}
  void on_draw_gui() override;

  // True once the window fades out; true while it is open for input.
  bool closing() const { return phase_ == Phase::Closing; }
  bool is_open() const { return phase_ == Phase::Open; }

 private:
  void set_up();
  void refresh();
  void make_choice_buttons();
  void choose(double quality);
  void close();
  void select_at_pointer();
  bool pointer_on_bar() const;
  double centre_x() const;
  double centre_y() const;

  enum class Phase { FadingIn, Open, Closing };
  Phase phase_ = Phase::FadingIn;
};

}  // namespace startup
