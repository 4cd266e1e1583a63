/*
 * Takes a banner through three phases told apart by two flags: it shrinks while fading in, stands
 * still once opaque, then grows while fading out and destroys itself. on_step moves it in the
 * first and last phases, and the alarm it sets on reaching full opacity is what starts the last
 * one. on_draw_gui draws from the same scale and image_alpha, so image, shadow and text stay in
 * step.
 */
#include "battle/obj_text_displayer.h"

#include <algorithm>

#include "frame/fade.h"
#include "frame/fonts.h"
#include "frame/obj_alarm.h"
#include "frame/state.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace battle {

namespace {

constexpr int kGoAlarm = 1;
constexpr double kHeld = 60;
constexpr double kFade = 0.1;
constexpr double kScaleStep = 0.1;
constexpr double kLanded = 1;
// Images and texts are drawn at half their size.
constexpr double kHalf = 0.5;
constexpr uint32_t kShadow = 0x000000;

}  // namespace

void objTextDisplayer::on_create() {
  sprite_index = plat::sprite("sp_batteresult");
  image_speed = 0;
  image_alpha = 0;
}

void objTextDisplayer::on_alarm(int timer) {
  if (timer == kGoAlarm) going_ = true;
}

void objTextDisplayer::on_step() {
  const double f = frame::state().sys_speed;
  if (going_) {
    scale += kScaleStep * f;
    image_alpha = frame::fade_down(image_alpha, kFade * f);
    if (image_alpha <= 0) plat::rt().destroy(this);
    return;
  }
  // While it stands, nothing changes until the alarm; returning here also keeps the alarm from
  // being set again on each step.
  if (held_) return;
  // From 2, at 0.1 per unit, the size reaches 1 after 10 units; the max stops it there when a long
  // frame would carry it past.
  scale = std::max(kLanded, scale - kScaleStep * f);
  image_alpha = frame::fade_up(image_alpha, kFade * f);
  if (image_alpha < 1) return;
  held_ = true;
  frame::set_alarm(id, kGoAlarm, kHeld, frame::kAlarmEventFamily, kGoAlarm, "");
}

void objTextDisplayer::on_draw_gui() {
  const plat::Runtime& rt = plat::rt();
  const double cx = rt.gui_width() / 2, cy = rt.gui_height() / 2;
  const double s = kHalf * scale;
  // The banner image holds its left half; the mirrored copy gives the right.
  plat::draw::sprite(sprite_index, 0, cx, cy, s, s, 0, 0xFFFFFF, image_alpha);
  plat::draw::sprite(sprite_index, 0, cx, cy, -s, s, 0, 0xFFFFFF, image_alpha);
  plat::TextStyle t;
  t.font = frame::font_of(frame::FontRole::Huge);
  t.halign = plat::HAlign::Center;
  t.valign = plat::VAlign::Middle;
  t.xscale = t.yscale = s;
  t.alpha = image_alpha;
  t.color = kShadow;
  // The shadow's offset is the scale itself, 2 pixels at the start and 1 when landed. It is drawn
  // first so that the coloured text covers it.
  plat::draw::text(cx + scale, cy + scale, str, t);
  t.color = str_color;
  plat::draw::text(cx, cy, str, t);
}

objTextDisplayer* result_banner_create(bool victory) {
  auto* b = plat::rt().create<objTextDisplayer>(0, 0);
  b->str = frame::system_string_get(victory ? "s_battle_victory" : "s_battle_defeat");
  b->str_color = victory ? 0xFFFFFF : frame::state().palette.color_pink;
  return b;
}

}  // namespace battle
