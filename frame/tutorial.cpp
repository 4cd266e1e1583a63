/*
 * Measures, animates and draws a bubble holding a header above a body text. Custom event 0 must
 * run once the fields are set, because drawing waits for its result, while the step event fades,
 * slides and bobs the bubble regardless. Closing just sets a flag; later steps fade the bubble out
 * and destroy it.
 */
#include "frame/tutorial.h"

#include <algorithm>

#include "frame/fade.h"
#include "frame/fonts.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace frame {

namespace {

constexpr double kBodySep = 48;
constexpr double kPad = 15;
constexpr double kHeaderRise = 32;
constexpr double kAlphaStep = 0.1;
constexpr double kSlideStep = 10;
constexpr double kBobStep = 0.1;
constexpr double kBobReach = 5;
constexpr double kCornerRadius = 20;

double f() { return state().sys_speed; }

plat::TextStyle body_style() {
  plat::TextStyle s;
  s.font = font_of(FontRole::Body);
  s.sep = kBodySep;
  // Text is measured at full size and halved afterwards, so 240 GUI units wrap at 480 here.
  s.wrap_width = objTutorialDisplay::kWrapWidth * 2;
  return s;
}

}  // namespace

void objTutorialDisplay::lay_out() {
  draw_set_font(font_of(FontRole::Button));
  header_width = std::min(text_width_full(str_main) * 0.5, kWrapWidth);
  const std::string body = text_lines(str_desc);
  body_width = plat::draw::text_width(body, body_style()) * 0.5;
  body_height = plat::draw::text_height(body, body_style()) * 0.5;
  const double m = std::max(body_width, header_width);
  // With y 400 and a body 60 high, the box runs from 298 to 410, the header starts at 308 and the
  // body at 340.
  top = y - kHeaderRise - body_height - 10;
  bottom = y + 10;
  if (corner == 1) {
    left = x - m - kPad;
    right = x + kPad;
    text_x = x - m;
  } else {
    left = x - kPad;
    right = x + m + kPad;
    text_x = x;
  }
  laid_out = true;
}

void objTutorialDisplay::on_user_event(int n) {
  if (n == 0) lay_out();
  else if (n == 10) closing_ = true;
}

void objTutorialDisplay::on_step() {
  const double step = f();
  bob += bob_direction_ * kBobStep * step;
  if (bob <= -kBobReach) {
    bob = -kBobReach;
    bob_direction_ = 1;
  } else if (bob >= kBobReach) {
    bob = kBobReach;
    bob_direction_ = -1;
  }
  // Closing wins over appearing, so a bubble closed halfway in fades from its current alpha.
  if (closing_) {
    alpha = fade_down(alpha, kAlphaStep * step);
    slide -= kSlideStep * step;  // slides on to the left as it fades
    if (alpha <= 0) plat::rt().destroy(this);
  } else if (alpha < 1) {
    alpha = fade_up(alpha, kAlphaStep * step);
    slide -= kSlideStep * step;
    // Uneven steps can overshoot: at speed 1.5 seven steps move 105 units, so the resting place is
    // set exactly.
    if (alpha >= 1) slide = 0;
  }
}

void objTutorialDisplay::on_draw_gui() {
  if (!laid_out || alpha <= 0) return;
  const auto& pal = state().palette;
  const double dx = slide, dy = bob;
  plat::draw::round_rect(left + dx, top + dy, right + dx, bottom + dy, kCornerRadius, pal.color_back, 0.9 * alpha);
  plat::draw::round_rect(left + dx, top + dy, right + dx, bottom + dy, kCornerRadius, pal.color_blue_border, alpha,
                         true);
  draw_set_alpha(alpha);
  draw_set_halign(plat::HAlign::Left);
  draw_set_valign(plat::VAlign::Top);
  draw_set_font(font_of(FontRole::Button));
  draw_onbar_adjust_color(text_x + dx, y - body_height - kHeaderRise + dy, str_main, kWrapWidth, pal.color_orange);
  draw_set_font(font_of(FontRole::Body));
  draw_onbar_width(text_x + dx, y - body_height + dy, str_desc, kBodySep, kWrapWidth);
  draw_set_alpha(1);
}

void tutorials_close_all() {
  // The event needs a current runtime; without one there is nothing to close.
  if (plat::Runtime::has_current()) plat::rt().user_event_all<objTutorialDisplay>(10);
}

}  // namespace frame
