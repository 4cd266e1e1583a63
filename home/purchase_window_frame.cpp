/*
 * Runs a modal window for choosing a count and confirming a deal, while the subclass supplies the
 * goods, the texts and the deal itself. Event 15 runs setup, which ends in finish_setup; on_step
 * then fades the window in, adds OK and cancel, and sets ok to 1. Steppers and slider go through
 * set_units, and update derives the total, the bar and the marker from units_amount. Buttons come
 * back as event 10 with a command in valueReturn. Closing after a deal answers the owner at once,
 * while a cancel returns its input when the fade ends.
 */
#include "home/purchase_window_frame.h"

#include <algorithm>
#include <cmath>

#include "frame/asset_registry.h"
#include "frame/boton.h"
#include "frame/boton_txt.h"
#include "frame/fonts.h"
#include "frame/music.h"
#include "frame/owner_answer.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_sprites.h"
#include "frame/ui_text.h"
#include "home/ctrl_store_text.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/rounding.h"
#include "platform/runtime.h"

namespace home {

namespace {

constexpr int kSfxOpen = 29;
constexpr double kFadeStep = 0.1;
// At speed 1 the scale needs about ten steps from 1.25 to 1, as many as alpha needs from 0 to 1,
// so both parts of the opening end together.
constexpr double kShrinkStep = 0.025, kGrowStep = 0.05;
constexpr double kBackdropAlpha = 0.9;
constexpr double kButtonDelay = 20, kStepperDelay = 1;
constexpr double kStepperDx = 210;
constexpr double kDepth = -1000;
constexpr double kAboveOwner = 20;  // its buttons stand 10 further in front

// The panel and its contents, relative to the GUI centre.
constexpr double kPanelXScale = 0.7, kPanelYScale = 0.5, kPanelDy = -24;
constexpr double kTextLeft = -230, kTextRight = 230;
constexpr double kTitleDy = -125, kNameDy = -84, kUnitsDy = -50, kTotalDy = -22, kWarningDy = 40;
constexpr double kIconDx = -200, kIconScale = 0.4;
constexpr double kCoinScale = 0.7;
constexpr double kBarYScale = 1, kMarkScale = 0.75;

// Half the GUI's size, which makes the pair the coordinates of its centre.
double gui_w() { return plat::rt().gui_width() / 2; }
double gui_h() { return plat::rt().gui_height() / 2; }

}  // namespace

// With max 10, a press at d = 175 gives (175 - 23) / 305 * 10 = 4.98, so 5 units. Presses in the
// inset at either end would fall below 1 or above max and are clamped.
int units_window_slider_units(double d, int max) {
  const double picked =
      plat::round_half_even((std::max(0.0, d) - UnitsWindow::kSliderInset) / UnitsWindow::kSliderSpan * max);
  return static_cast<int>(std::min<double>(max, std::max(1.0, picked)));
}

double units_window_bar_fill(int units, int max) {
  // Besides filling the bar's end, this return keeps a max of 0 away from the division below. With
  // max 10, 5 units fill 23 + 152.5 = 175.5, where a press selects 5 again.
  if (units >= max) return UnitsWindow::kBarLength;
  return UnitsWindow::kSliderInset + UnitsWindow::kSliderSpan * units / max;
}

void UnitsWindow::on_create() {
  ok = 0;
  depth = kDepth;
  frame::sfx_play(kSfxOpen);
}

void UnitsWindow::in_front(frame::Boton* b) const { b->depth = depth - 10; }

void UnitsWindow::finish_setup() {
  // In front of its opener, whatever depth that screen draws at (the items
  // screen stands far above the shop).
  if (const plat::Instance* owner = plat::rt().find(myCTRL)) depth = std::min(kDepth, owner->depth - kAboveOwner);
  units_amount = 1;
  update();
  if (!counted()) return;
  const double cy = gui_h() + (kTrackTop + kTrackBottom) / 2;
  // The steppers take their depth from the window through in_front, so the window's depth has to
  // be settled before they are made.
  in_front(frame::boton_mini_acc_new(id, gui_w() + kStepperDx, cy, 1, "+", 0, "mnMore", kStepperDelay));
  in_front(frame::boton_mini_acc_new(id, gui_w() - kStepperDx, cy, 1, "-", 0, "mnLess", kStepperDelay));
}

void UnitsWindow::update() {
  total_value = today_value * units_amount;
  bar_fill = units_window_bar_fill(units_amount, units_amount_max);
  bar_marker = units_amount < units_amount_max;
}

void UnitsWindow::set_units(int units) {
  units_amount = units;
  update();
}

void UnitsWindow::on_step() {
  const double f = frame::state().sys_speed;
  if (phase_ == Phase::Opening) {
    alpha = std::min(1.0, alpha + kFadeStep * f);
    scale = std::max(1.0, scale - kShrinkStep * f);
    // Both the fade and the shrink must be done before the window takes input.
    if (alpha < 1 || scale > 1) return;
    // Leaving Opening before the buttons are made means this block runs once and the buttons are
    // not created again on the next step.
    phase_ = Phase::Ready;
    const double bottom = plat::rt().gui_height();
    in_front(frame::boton_txt_new(id, plat::rt().gui_width(), bottom, -1, ok_text(), -1, "mnOK", kButtonDelay,
                                  frame::sprite_by_number(frame::sprite_ids::kIconOk)));
    in_front(frame::boton_txt_new(id, 0, bottom, 1, frame::system_string_get("s_cancel"), 1, "mnClose", kButtonDelay,
                                  frame::sprite_by_number(frame::sprite_ids::kIconCancel)));
    ok = 1;
    return;
  }
  if (phase_ != Phase::Closing) return;
  alpha -= kFadeStep * f;
  scale += kGrowStep * f;
  if (alpha > 0) return;
  // After a cancel the owner gets its input back only here, when the window has faded out. After a
  // deal restart is 1 and close has already sent the answer.
  if (restart == 0)
    if (frame::Owner* owner = frame::owner_of(myCTRL)) owner->ok = 1;
  plat::rt().destroy(this);
}

void UnitsWindow::on_user_event(int n) {
  if (n == 15) setup();
  if (n == 12) update();
  if (n != 10) return;
  const std::string command = valueReturn.str();
  if (command == "mnMore")
    set_units(units_amount + 1 > units_amount_max ? 1 : units_amount + 1);
  else if (command == "mnLess")
    set_units(units_amount - 1 < 1 ? units_amount_max : units_amount - 1);
  else if (command == "mnOK") {
    // The deal is made before the owner is answered, so the owner finds coins and goods already
    // changed. restart has to be 1 before close, which reads it to decide whether to answer.
    make_deal();
    restart = 1;
    close();
  } else if (command == "mnClose")
    close();
}

void UnitsWindow::close() {
  // A further call during the fade ends here, so the owner is not answered twice.
  if (phase_ == Phase::Closing) return;
  ok = 0;
  // Ends a drag in progress, so that holding the pointer cannot change the count while the window
  // fades.
  changing = 0;
  phase_ = Phase::Closing;
  frame::dismiss_buttons(id);
  if (restart == 1) frame::answer_owner(myCTRL, valueToReturn);
}

void UnitsWindow::track_press(double gui_x) {
  // Turns the screen position into the distance from the track's left end, which is what the
  // slider function expects.
  set_units(units_window_slider_units(gui_x - (gui_w() - kTrackHalf), units_amount_max));
}

void UnitsWindow::on_global_press() {
  if (ok != 1 || !counted()) return;
  const plat::Pointer& p = plat::rt().input().pointer(0);
  const double h = gui_h();
  // The band reaches 175 units to either side of the centre and from 2 to 57 below it, edges
  // excluded.
  if (std::abs(p.gui_x - gui_w()) >= kTrackHalf || p.gui_y <= h + kTrackTop || p.gui_y >= h + kTrackBottom) return;
  // From here on_global_hold follows the pointer without testing the band again, so a drag may
  // leave it and still move the slider until release.
  changing = 1;
  track_press(p.gui_x);
}

void UnitsWindow::on_global_hold() {
  if (changing != 1 || ok != 1) return;
  const plat::Pointer& p = plat::rt().input().pointer(0);
  track_press(p.gui_x);
}

void UnitsWindow::on_global_release() { changing = 0; }

void UnitsWindow::on_draw_gui() {
  if (alpha <= 0) return;
  plat::Runtime& r = plat::rt();
  const auto& pal = frame::state().palette;
  const double cx = gui_w(), cy = gui_h();
  plat::draw::rect(0, 0, r.gui_width(), r.gui_height(), pal.color_back_new, kBackdropAlpha * alpha);
  // Offsets from the centre are multiplied by the scale, so the contents move with the panel as it
  // shrinks or grows. shop_text is given no scale, so for texts only the position follows.
  const double s = scale;
  plat::draw::sprite(plat::sprite("spr_shop_window_panel"), 0, cx, cy + kPanelDy * s, kPanelXScale * s,
                     kPanelYScale * s, 0, 0xFFFFFF, alpha);
  auto at_x = [&](double dx) { return cx + dx * s; };
  auto at_y = [&](double dy) { return cy + dy * s; };
  shop_text(at_x(kTextRight), at_y(kTitleDy), str_title, pal.color_back, plat::HAlign::Right, alpha,
            frame::FontRole::Button);
  if (goods_icon)
    plat::draw::sprite(goods_icon, goods_frame, at_x(kIconDx), at_y(kNameDy), kIconScale * s, kIconScale * s, 0,
                       0xFFFFFF, alpha);
  const double name_x = at_x(kIconDx + 30);
  shop_text(name_x, at_y(kNameDy), str_name, 0xFFFFFF, plat::HAlign::Left, alpha, frame::FontRole::Button);
  // The width below is measured in the current font, so the font the name is drawn in has to be
  // set first.
  frame::draw_set_font(frame::font_of(frame::FontRole::Button));
  const double held_x = name_x + frame::text_width_full(str_name) + 8;
  shop_text(held_x, at_y(kNameDy), str_held, pal.color_orange, plat::HAlign::Left, alpha, frame::FontRole::Button);
  const std::string total = shop_number_text(plat::round_half_even(total_value));
  // Without a count there is no units row, and the total moves up into its place.
  const double total_dy = counted() ? kTotalDy : kUnitsDy;
  shop_text(at_x(kTextLeft), at_y(total_dy), str_total, 0xFFFFFF, plat::HAlign::Left, alpha, frame::FontRole::Button);
  shop_text(at_x(kTextRight), at_y(total_dy), total, 0xFFFFFF, plat::HAlign::Right, alpha, frame::FontRole::Button);
  frame::draw_set_font(frame::font_of(frame::FontRole::Button));
  // The total is right-aligned, so the coin's place is found from its measured width and shifts
  // left as the number gets longer.
  const double coin_x = at_x(kTextRight) - frame::text_width_full(total) - 20;
  plat::draw::sprite(plat::sprite(frame::ui_sprites::kIconCoins), 0, coin_x, at_y(total_dy), kCoinScale * s,
                     kCoinScale * s, 0, 0xFFFFFF, alpha);
  if (!counted()) {
    shop_text(cx, at_y(kWarningDy), str_warning, pal.color_error, plat::HAlign::Center, alpha, frame::FontRole::Button);
    return;
  }
  shop_text(at_x(kTextLeft), at_y(kUnitsDy), str_units, 0xFFFFFF, plat::HAlign::Left, alpha, frame::FontRole::Button);
  shop_text(at_x(kTextRight), at_y(kUnitsDy), shop_number_text(units_amount), 0xFFFFFF, plat::HAlign::Right, alpha,
            frame::FontRole::Button);
  const double left = at_x(-kTrackHalf), bar_y = at_y((kTrackTop + kTrackBottom) / 2);
  const plat::Sprite* bar = plat::sprite("spr_shop_slider_bar");
  const plat::Sprite* fill = plat::sprite("spr_shop_slider_fill");
  // Dividing by the sprite's own width makes the bar 351 units long whatever the picture's size;
  // the fill below is scaled to bar_fill in the same way.
  if (bar) plat::draw::sprite(bar, 0, left, bar_y, kBarLength / bar->width * s, kBarYScale * s, 0, 0xFFFFFF, alpha);
  if (fill) plat::draw::sprite(fill, 0, left, bar_y, bar_fill / fill->width * s, kBarYScale * s, 0, 0xFFFFFF, alpha);
  if (bar_marker)
    plat::draw::sprite(plat::sprite("spr_shop_slider_mark"), 0, left + bar_fill * s, bar_y, kMarkScale * s, kMarkScale * s, 0,
                       0xFFFFFF, alpha);
}

}  // namespace home
