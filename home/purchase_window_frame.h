#pragma once
#include <string>

#include "frame/boton.h"
#include "frame/owner.h"
#include "platform/sprite.h"

namespace home {

// The slider's count for a press `d` GUI units right of the track's left
// end (0 or less: at or left of it): the nearest of 1 to `max`.
int units_window_slider_units(double d, int max);
// The bar's fill in GUI units from the track's left end for a count: the
// whole bar at the maximum, else where a press selects that count.
double units_window_bar_fill(int units, int max);

// The modal window in which the player picks a number of units of one good
// and confirms a deal: it fades in shrinking from 1.25, offers a slider
// band and "+"/"-" steppers that wrap around, OK and cancel wide buttons,
// and on closing fades out growing. After a deal it answers its owner with
// `valueToReturn` as it starts to close; after a cancel it gives the owner
// its input back once it has faded out. The purchase and sale windows are
// its two kinds.
class UnitsWindow : public frame::Owner {
 public:
  ZL_KIND(UnitsWindow)

  // The bar's length and the track's geometry, in GUI units from the GUI
  // centre (W, H).
  static constexpr double kBarLength = 351;
  static constexpr double kTrackHalf = 175;
  static constexpr double kTrackTop = 2, kTrackBottom = 57;
  static constexpr double kSliderInset = 23, kSliderSpan = 305;

  plat::InstanceId myCTRL = plat::kNoone;
  int item_raw = 0;
  std::string valueToReturn;
  int units_amount_max = 1;
  int units_amount = 1;
  double today_value = 0;
  double total_value = 0;
  int restart = 0;
  int changing = 0;
  double bar_fill = 0;
  bool bar_marker = false;
  double alpha = 0;
  double scale = 1.25;

  // Texts and the goods' picture, set by the kind's set-up.
  std::string str_title, str_units, str_total, str_name, str_held, str_warning;
  const plat::Sprite* goods_icon = nullptr;
  int goods_frame = 0;

  void on_create() override;
  void on_step() override;
  void on_user_event(int n) override;
  void on_global_press() override;
  void on_global_hold() override;
  void on_global_release() override;
  void on_draw() override {}
  void on_draw_gui() override;

 protected:
  // The count-free mode of a home style: no slider, bar or steppers.
  virtual bool counted() const { return true; }
  // The kind's set-up (custom event 15), run by the opener at once.
  virtual void setup() = 0;
  // The OK button's text.
  virtual std::string ok_text() const = 0;
  // Makes the deal the window was opened for.
  virtual void make_deal() = 0;
  // Shared tail of the kinds' set-up: count 1, the update, the steppers.
  void finish_setup();
  void update();

 private:
  enum class Phase { Opening, Ready, Closing };
  void track_press(double gui_x);
  void set_units(int units);
  // Puts one of the window's buttons in front of it.
  void in_front(frame::Boton* b) const;
  void close();
  Phase phase_ = Phase::Opening;
};

}  // namespace home
