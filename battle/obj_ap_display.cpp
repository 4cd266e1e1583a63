/*
 * Shows one pair of AP numbers in a box on the GUI layer. ap_display_new writes both values and
 * then runs the custom events, which turn them into the texts, the colour and the label's place.
 * Drawing only reads those results, so a later change to AP or maxAP stays unseen until an event
 * runs again. Each step fades and slides the box in, leaves it still, or fades it out and destroys
 * it.
 */
#include "battle/obj_ap_display.h"

#include <algorithm>
#include <cmath>

#include "battle/ap_display_colour.h"
#include "frame/fade.h"
#include "frame/fonts.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace battle {

namespace {

constexpr int kLeaveTimer = 1;
constexpr int kColourEvent = 10, kPlaceEvent = 12;
constexpr double kFade = 0.1, kSlide = 10;
constexpr double kAboveBottom = 146;
// Texts inside the box, from its centre: the AP value ends a little left
// of it, the maximum starts there, the label follows the maximum.
constexpr double kValueX = 12, kLabelGap = 3, kTextY = 0;

// Rounds up, so a fraction of a point still counts: 0.2 shows as 1.
std::string whole(double v) { return std::to_string(static_cast<long long>(std::ceil(v))); }

double half_width(const std::string& text, frame::FontRole role) {
  frame::draw_set_font(frame::font_of(role));
  return frame::text_width_full(text) / 2;
}

}  // namespace

objAPDisplay* ap_display_new(double ap, double max_ap) {
  auto& r = plat::rt();
  auto* d = r.create<objAPDisplay>(r.gui_width() / 2.0, r.gui_height() - kAboveBottom);
  d->AP = ap;
  d->maxAP = max_ap;
  d->on_user_event(kPlaceEvent);
  d->on_user_event(kColourEvent);
  return d;
}

void objAPDisplay::on_create() {
  image_alpha = 0;
  str_AP = frame::system_string_get("s_AP");
}

void objAPDisplay::on_step() {
  const double f = frame::state().sys_speed;
  if (leaving) {
    image_alpha = frame::fade_down(image_alpha, kFade * f);
    // No lower limit here: from 0 the offset turns negative and carries the box past its place to
    // the left.
    offset -= kSlide * f;
    if (image_alpha <= 0) plat::rt().destroy(this);
    return;
  }
  if (!appearing) return;
  image_alpha = frame::fade_up(image_alpha, kFade * f);
  offset = std::max(0.0, offset - kSlide * f);
  if (image_alpha >= 1) appearing = false;
}

void objAPDisplay::on_alarm(int timer) {
  if (timer != kLeaveTimer) return;
  appearing = false;
  leaving = true;
}

void objAPDisplay::on_user_event(int n) {
  if (n == kColourEvent) {
    ap_color = ap_display_colour(AP, maxAP);
    // The colour event goes on into the placing step, so event 10 refreshes the texts too.
    n = kPlaceEvent;
  }
  if (n != kPlaceEvent) return;
  str_ap = whole(AP);
  str_max = "/" + whole(maxAP);
  // Measuring sets the font, so the one in use is put back afterwards.
  const plat::Font* before = frame::text_draw_state().font;
  // The maximum starts at -12; with a text_width_full of 40 the label starts at -12 + 20 + 3 = 11.
  label_x = -kValueX + half_width(str_max, frame::FontRole::Button) + kLabelGap;
  frame::draw_set_font(before);
}

void objAPDisplay::on_draw_gui() {
  const double a = image_alpha;
  if (a <= 0) return;
  const double cx = x + offset, cy = y;
  plat::draw::sprite(plat::sprite("sp_ap_displayer"), 0, cx, cy, 0.5, 0.5, 0, 0xFFFFFF, a);
  frame::draw_set_alpha(a);
  frame::draw_set_valign(plat::VAlign::Middle);
  frame::draw_set_font(frame::font_of(frame::FontRole::Button));
  frame::draw_set_halign(plat::HAlign::Right);
  frame::draw_onbar_color(cx - kValueX, cy + kTextY, str_ap, ap_color);
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_onbar(cx - kValueX, cy + kTextY, str_max);
  frame::draw_set_font(frame::font_of(frame::FontRole::Small));
  frame::draw_onbar_color(cx + label_x, cy + kTextY, str_AP, frame::state().palette.color_orange);
  frame::draw_set_valign(plat::VAlign::Top);
  frame::draw_set_alpha(1);
}

}  // namespace battle
