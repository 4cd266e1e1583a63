/*
 * Fades and draws the layers that accompany overlay screens: the waiting overlay, the side shade
 * and the room backdrops. Each instance owns its alpha, moves it by amounts scaled with the shared
 * frame-time factor, and destroys itself when a fade-out reaches zero. The first two advance in
 * their step event and leave on custom event 10, while backdrops advance through alarms that rearm
 * themselves for the next frame and leave through `fade_out`.
 */
#include "frame/overlays.h"

#include <algorithm>
#include <cmath>

#include "frame/fade.h"
#include "frame/fonts.h"
#include "frame/obj_menu_bar.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_sprites_overlays.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace frame {

namespace {

// The frame-time factor is 1 at 60 frames per second and 3 at 20, so a fade takes about the same
// time at either rate.
double f() { return state().sys_speed; }

}  // namespace

// --- Waiting overlay ------------------------------------------------------------------

void objOLoader::on_create() {
  const auto& r = plat::rt();
  centre_x = r.gui_width() / 2;
  centre_y = r.gui_height() / 2 + 16;
  alpha = 0;
  scale = 2;
  // With no menu bar, the depth given at creation stays.
  if (const objMenuBar* bar = menu_bar()) depth = bar->depth + 1;
}

void objOLoader::on_step() {
  const double step = f();
  // The inner fmod keeps the sign of a negative angle, so 360 is added and the result wrapped
  // again to stay within 0 to 360: 5 - 10 = -5 becomes 355.
  if (stopped == 0) angle = std::fmod(std::fmod(angle - 10 * step, 360.0) + 360.0, 360.0);
  if (stopped == 1) {
    alpha = fade_down(alpha, 0.1 * step);
    scale += 0.3 * step;
    if (alpha <= 0) plat::rt().destroy(this);
  } else if (fading_in_) {
    alpha = fade_up(alpha, 0.1 * step);
    // Alpha runs from 0 to 1 and scale from 2 to 1 at the same rate, so both arrive together; a
    // long frame can push scale below 1, which the reset to exactly 1 corrects.
    scale -= 0.1 * step;
    if (alpha >= 1) {
      alpha = scale = 1;
      fading_in_ = false;
    }
  }
}

void objOLoader::on_user_event(int n) {
  if (n != 10) return;
  fading_in_ = false;
  // The fade-out starts from the current alpha, so an overlay stopped halfway in does not flash to
  // full strength first.
  stopped = 1;
}

void objOLoader::on_draw_gui() {
  if (alpha <= 0) return;
  const auto& r = plat::rt();
  plat::draw::rect(0, 0, r.gui_width(), r.gui_height(), state().palette.color_back_new, 0.8 * alpha);
  draw_set_font(font_of(FontRole::Button));
  draw_set_halign(plat::HAlign::Center);
  draw_set_valign(plat::VAlign::Top);
  draw_set_alpha(alpha);
  draw_onbar(r.gui_width() / 2, 314, system_string_get("s_connecting"));
  draw_set_alpha(1);
  draw_set_halign(plat::HAlign::Left);
  const plat::Sprite* icon = plat::sprite(ui_sprites::kWaitIcon);
  // The icon rests at half size and starts at full size, since scale begins at 2. Image 0 stays
  // still while image 1 turns.
  const double s = 0.5 * scale;
  plat::draw::sprite(icon, 0, centre_x, centre_y, s, s, 0, 0xFFFFFF, alpha);
  plat::draw::sprite(icon, 1, centre_x, centre_y, s, s, angle, 0xFFFFFF, alpha);
}

objOLoader* waiting_overlay_new() { return plat::rt().create<objOLoader>(0, 0); }

void waiting_overlays_stop() {
  if (plat::Runtime::has_current()) plat::rt().user_event_all<objOLoader>(10);
}

// --- Side shade ---------------------------------------------------------------------------

void FaderLat::on_step() {
  const double step = 0.08 * f();
  if (fading_out_) {
    alpha = fade_down(alpha, step);
    if (alpha <= 0) plat::rt().destroy(this);
  } else if (alpha < 0.8) {
    alpha = fade_up(alpha, step, 0.8);
    // The rise stops at 0.8 and then jumps to full strength, after which neither branch runs until
    // the fade-out.
    if (alpha >= 0.8) alpha = 1;
  }
}

void FaderLat::on_user_event(int n) {
  if (n == 10) fading_out_ = true;
}

void FaderLat::on_draw_gui() {
  if (alpha <= 0) return;
  plat::draw::sprite(plat::sprite(ui_sprites::kSidePanel), 0, x, y, 0.5 * x_factor, 0.5, 0, 0xFFFFFF, alpha);
}

FaderLat* side_shade_new(double x_factor, double depth) {
  // Only the sign of `x_factor` counts: -3 becomes -1 at the right edge, and 0 becomes 1 at the
  // left.
  const double gx = x_factor < 0 ? plat::rt().gui_width() : 0;
  auto* shade = plat::rt().create<FaderLat>(gx, 0, depth);
  shade->x_factor = x_factor < 0 ? -1 : 1;
  return shade;
}

// --- Backdrops -------------------------------------------------------------------------------

void Backdrop::on_create() {
  alpha = 0;
  alarm[kFadeInTimer] = 1;
}

void Backdrop::on_alarm(int timer) {
  if (timer == kFadeInTimer) {
    alpha = fade_up(alpha, 0.08 * f());
    if (alpha < 1) alarm[kFadeInTimer] = 1;
  } else if (timer == kFadeOutTimer) {
    alpha = fade_down(alpha, 0.05 * f());
    if (alpha <= 0) plat::rt().destroy(this);
    else alarm[kFadeOutTimer] = 1;
  }
}

void Backdrop::fade_out() {
  // Left running, the fade-in would add 0.08 per frame against the 0.05 taken away, and the
  // backdrop would never vanish.
  alarm[kFadeInTimer] = -1;
  alarm[kFadeOutTimer] = 1;
}

void Backdrop::draw_fill() const {
  if (alpha <= 0) return;
  const auto& v = plat::rt().view();
  plat::draw::rect(v.x - 1, v.y - 1, v.x + v.w + 1, v.y + v.h + 1, kFillColor, alpha);
}

void objBackgroundViewer::on_draw() {
  if (alpha <= 0) return;
  if (bg_c_enabled == 1) draw_fill();
  plat::draw::sprite(sprite_index, 0, x, y, image_xscale, image_yscale, image_angle, image_blend, alpha);
}

void backdrops_fade_out() {
  if (plat::Runtime::has_current()) plat::rt().each<Backdrop>([](Backdrop& b) { b.fade_out(); });
}

}  // namespace frame
