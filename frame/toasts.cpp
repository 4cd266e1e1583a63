/*
 * Shows short messages that fade in, hold, fade out and destroy themselves. A toast is created
 * first and filled in afterwards, so it measures itself on a timer one frame later and draws
 * nothing until then; on_step and the hold alarm then carry it through its phases. Notices are
 * also kept in the global state under a serial, which their toast carries. carried_notices_step
 * shows them again in a new room, and only a toast that has faded out completely removes its
 * notice.
 */
#include "frame/toasts.h"

#include <algorithm>

#include "frame/fade.h"
#include "frame/fonts.h"
#include "frame/loading_screen.h"
#include "frame/obj_alarm.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace frame {

namespace {

constexpr double kToastDepth = -8000;
constexpr double kAlphaStep = 0.1;
constexpr double kRisePerFrame = 2;
constexpr double kWideningPerFrame = 0.05;
constexpr double kHoldUnits = 50;
constexpr double kBoxHeight = 20;
constexpr double kCornerRadius = 20;
// An icon fits in the 13 units between the text's end and its own centre
// on either side, so a large picture is drawn smaller rather than over the
// text.
constexpr double kIconSpan = 22;

// At scale 0.5 an icon 44 wide just keeps its scale, while one 100 wide drops to 0.22. A width of
// 0 returns before the division.
double icon_scale(const plat::Sprite* icon, double scale) {
  if (icon->width <= 0) return scale;
  return std::min(scale, kIconSpan / icon->width);
}

double f() { return state().sys_speed; }

// A notice whose toast has faded out has been seen: it is not carried on.
void forget_notice(int serial) {
  if (serial < 0) return;
  auto& notices = state().carried_notices;
  std::erase_if(notices, [serial](const State::CarriedNotice& n) { return n.serial == serial; });
}

objFloatingInfo* show_notice(const State::CarriedNotice& n) {
  const auto& r = plat::rt();
  objFloatingInfo* t = floating_text_new(r.gui_width() / 2, r.gui_height() / 2, n.text, nullptr, nullptr, n.color);
  t->notice_serial = n.serial;
  return t;
}

}  // namespace

void objFloatingInfo::on_create() {
  alpha = 0;
  widening = 1;
  depth = kToastDepth;
  alarm[kLayoutTimer] = 1;
}

void objFloatingInfo::lay_out() {
  draw_set_font(font_of(FontRole::Body));
  // A quarter of the full width, because the text is drawn at half scale and hw is half of that:
  // 200 at full size gives 100 drawn and hw = 50.
  hw = text_width_full(str) * 0.25;
  icon_offset = hw + 13;
  sub_offset = hw + 5;
  extent_left = extent_right = hw + 10;
  // 0.4 is the half scale times the 0.8 the sub-text is drawn with. Drawn 16 wide, it ends at hw +
  // 21 and the box at hw + 31, which leaves the same margin of 10 as without it.
  if (!substr.empty()) extent_right += 5 + text_width_full(substr) * 0.4;
  if (icon_left) extent_left += 20;
  if (icon_right) extent_right += 20;
  laid_out = true;
  phase_ = Phase::FadingIn;
}

void objFloatingInfo::on_alarm(int timer) {
  // The phase test ignores a hold alarm that comes at any other time.
  if (timer == kLayoutTimer) lay_out();
  else if (timer == kHoldAlarm && phase_ == Phase::Holding) phase_ = Phase::FadingOut;
}

void objFloatingInfo::on_step() {
  if (phase_ == Phase::FadingIn) {
    alpha = fade_up(alpha, kAlphaStep * f());
    y -= kRisePerFrame;  // per frame, whatever the frame rate
    if (alpha >= 1) {
      phase_ = Phase::Holding;
      set_alarm(id, kHoldAlarm, kHoldUnits, kAlarmEventFamily, kHoldAlarm, "");
    }
  } else if (phase_ == Phase::FadingOut) {
    alpha = fade_down(alpha, kAlphaStep * f());
    // Not scaled by the speed, unlike the alpha. At speed 1 the fade takes about ten frames, so
    // the toast ends about half as wide again.
    widening += kWideningPerFrame;
    if (alpha <= 0) {
      // Done only here, so a toast that goes in any other way leaves its notice to be shown again.
      forget_notice(notice_serial);
      plat::rt().destroy(this);
    }
  }
}

void objFloatingInfo::on_draw_gui() {
  if (!laid_out || alpha <= 0) return;
  const auto& pal = state().palette;
  // Each side grows from x by its own extent, so a box with a sub-text or a single icon widens
  // unevenly. Text and icon offsets use the same factor and keep their places in it.
  const double l = x - extent_left * widening, r = x + extent_right * widening;
  plat::draw::round_rect(l, y, r, y + kBoxHeight, kCornerRadius, pal.color_back, 0.9 * alpha);
  plat::draw::round_rect(l, y, r, y + kBoxHeight, kCornerRadius, pal.color_blue_border, 0.9 * alpha, true);
  if (icon_left) {
    const double k = icon_scale(icon_left, left_scale);
    plat::draw::sprite(icon_left, left_sub, x - icon_offset * widening, y + 10.5, k, k, 0, 0xFFFFFF, alpha);
  }
  if (icon_right) {
    const double k = icon_scale(icon_right, right_scale);
    plat::draw::sprite(icon_right, right_sub, x + icon_offset * widening, y + 10.5, k, k, 0, 0xFFFFFF, alpha);
  }
  draw_set_font(font_of(FontRole::Body));
  draw_set_valign(plat::VAlign::Top);
  draw_set_alpha(alpha);
  draw_set_halign(plat::HAlign::Center);
  draw_onbar_color_scaled(x, y, str, d_color, widening, 1);
  draw_set_halign(plat::HAlign::Left);
  if (!substr.empty())
    draw_onbar_color_scaled(x + sub_offset * widening, y + 3, substr, pal.color_orange, 0.8 * widening, 0.8);
  // The drawing alpha is shared with later texts, so it goes back to opaque.
  draw_set_alpha(1);
}

objFloatingInfo* floating_text_new(double x, double y, const std::string& text, const plat::Sprite* icon_left,
                                   const plat::Sprite* icon_right, uint32_t color) {
  // Runs before the new toast exists, so only the older ones move back.
  plat::rt().each<objFloatingInfo>([](objFloatingInfo& t) { t.depth += 1; });
  auto* t = plat::rt().create<objFloatingInfo>(x, y);
  t->str = text;
  t->icon_left = icon_left;
  t->icon_right = icon_right;
  t->d_color = color;
  return t;
}

objFloatingInfo* floating_worldtext_new(double room_x, double room_y, const std::string& text,
                                        const std::string& sub_text, const plat::Sprite* icon_left,
                                        const plat::Sprite* icon_right, uint32_t color) {
  const auto& r = plat::rt();
  const auto& v = r.view();
  // With the view at 100 and 400 wide in a GUI 800 wide, room x 200 gives (200 - 100) * 800 / 400
  // = 200. The point is worked out once, so the toast does not follow the view afterwards.
  const double gx = (room_x - v.x) * r.gui_width() / v.w;
  const double gy = (room_y - v.y) * r.gui_height() / v.h;
  objFloatingInfo* t = floating_text_new(gx, gy, text, icon_left, icon_right, color);
  t->substr = sub_text;
  return t;
}

objFloatingInfo* floating_notice_new(const std::string& text, uint32_t color) {
  auto& st = state();
  State::CarriedNotice n;
  n.serial = st.next_notice_serial++;
  n.text = text;
  n.color = color;
  // Marked as shown because its toast is made right below; otherwise the next step would show it a
  // second time in this room.
  n.shown_in_room = true;
  st.carried_notices.push_back(n);
  return show_notice(n);
}

void carried_notices_step(bool room_started) {
  auto& notices = state().carried_notices;
  if (room_started) {
    for (auto& n : notices) n.shown_in_room = false;
    return;  // the room's cover, if any, is not made yet
  }
  const auto& r = plat::rt();
  // A toast made under a loading screen or just before a room change could fade out unseen, and
  // its notice would be forgotten with it.
  if (notices.empty() || !r.pending_room().empty() || r.any<objLoadingDisplay>()) return;
  for (auto& n : notices) {
    if (n.shown_in_room) continue;
    n.shown_in_room = true;
    show_notice(n);
  }
}

bool toast_showing() { return plat::Runtime::has_current() && plat::rt().any<objFloatingInfo>(); }

}  // namespace frame
