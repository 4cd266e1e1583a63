/*
 * Shows a member's new stats and their gains after a level change. set_stats prepares the texts,
 * and drawing only places them. The panel waits, slides and fades in, stays a while and then sends
 * its command to the controller in myCTRL. It doesn't leave by itself after that: it stays in
 * place until frame timer 2 runs, then slides left, fades and is destroyed.
 */
#include "battle/obj_level_panel.h"

#include <algorithm>
#include <cmath>

#include "frame/fade.h"
#include "frame/fonts.h"
#include "frame/obj_alarm.h"
#include "frame/owner.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace battle {

namespace {

constexpr int kShowAlarm = 0, kReadyAlarm = 1, kLeaveTimer = 2;
constexpr double kWaitUnits = 20, kStayUnits = 20;
constexpr double kFade = 0.1, kSlide = 10;
constexpr double kPanelY = 106;

// Row labels in the row order.
constexpr std::array<const char*, objLevelPanel::kStatCount> kLabels{"s_HP",  "s_AP",  "s_STR",
                                                                     "s_PSY", "s_DEF", "s_AGI"};

// Where things stand, in GUI units from the panel's centre (the panel image
// is 260 by 80 at half scale, its title strip 88 wide at the upper left):
// the name on the strip, the stats in three columns of two rows below it.
constexpr double kCentreShift = -40;
constexpr double kLeft = -114, kRight = 118, kNameY = -27, kNameWidth = 80;
constexpr double kRowsY = 0, kRowGap = 18, kGainGap = 10, kColumnGap = 80, kValueInset = 6;
constexpr size_t kRowsPerColumn = 2;

// Cuts off the fraction, so callers round up first.
std::string whole(double v) { return std::to_string(static_cast<long long>(v)); }

}  // namespace

std::string level_gain_text(double before, double after) {
  // Both values are rounded up before subtracting, so the gain matches the numbers shown: 10.2 to
  // 12.5 reads as 11 to 13, a gain of 2 and not 2.3.
  const double gain = std::ceil(after) - std::ceil(before);
  return frame::system_get_charp(gain) + whole(gain);
}

void objLevelPanel::set_stats(const std::array<double, kStatCount>& before,
                              const std::array<double, kStatCount>& after) {
  // Both arrays must follow the order of kLabels, because drawing pairs label, gain and value by
  // index alone.
  for (size_t i = 0; i < kStatCount; ++i) {
    str_current[i] = whole(std::ceil(after[i]));
    diff_str[i] = level_gain_text(before[i], after[i]);
  }
}

void objLevelPanel::on_create() {
  valueReturn = plat::Value("mnLevelReady");
  image_alpha = 0;
  y = kPanelY;
  frame::set_alarm(id, kShowAlarm, kWaitUnits, frame::kAlarmEventFamily, kShowAlarm, "");
}

void objLevelPanel::on_step() {
  const double f = frame::state().sys_speed;
  if (leaving) {
    image_alpha = frame::fade_down(image_alpha, kFade * f);
    gui_xb -= kSlide * f;
    if (image_alpha <= 0) plat::rt().destroy(this);
    return;
  }
  if (!appearing) return;
  image_alpha = frame::fade_up(image_alpha, kFade * f);
  gui_xb = std::max(0.0, gui_xb - kSlide * f);
  if (image_alpha >= 1) {
    // Opacity decides when the entrance is over, so any slide still left is dropped here.
    gui_xb = 0;
    appearing = false;
    // The stay is counted from full opacity, not from creation.
    frame::set_alarm(id, kReadyAlarm, kStayUnits, frame::kAlarmEventFamily, kReadyAlarm, "");
  }
}

void objLevelPanel::on_alarm(int timer) {
  switch (timer) {
    case kShowAlarm:
      // The leave timer may run during the opening wait; without this check the late show alarm
      // would set appearing on a panel already on its way out.
      if (!leaving) appearing = true;
      break;
    case kReadyAlarm:
      // The controller may not be found, and then nothing is sent.
      if (frame::Owner* o = frame::owner_of(myCTRL)) o->send_command(valueReturn.str(), id);
      break;
    case kLeaveTimer:
      appearing = false;
      leaving = true;
      break;
    default: break;
  }
}

void objLevelPanel::on_draw_gui() {
  const double a = image_alpha;
  if (a <= 0) return;
  const auto& pal = frame::state().palette;
  const double cx = plat::rt().gui_width() / 2 + kCentreShift + gui_xb, cy = y;
  plat::draw::sprite(plat::sprite("sp_level_info_panel"), 0, cx, cy, 0.5, 0.5, 0, 0xFFFFFF, a);
  frame::draw_set_alpha(a);
  frame::draw_set_font(frame::font_of(frame::FontRole::Button));
  frame::draw_onbar_adjust(cx + kLeft, cy + kNameY, zl_name, kNameWidth);
  frame::draw_set_halign(plat::HAlign::Right);
  frame::draw_onbar_color(cx + kRight, cy + kNameY, zl_level, pal.color_orange);
  frame::draw_set_font(frame::font_of(frame::FontRole::Small));
  for (size_t i = 0; i < kStatCount; ++i) {
    // Whole division picks the column and the remainder the row: index 3, PSY, is in column 1, row
    // 1, so it starts at cx - 114 + 80 = cx - 34 and 18 below the first row.
    const double rx = cx + kLeft + static_cast<double>(i / kRowsPerColumn) * kColumnGap;
    const double ry = cy + kRowsY + static_cast<double>(i % kRowsPerColumn) * kRowGap;
    const std::string label = frame::system_string_get(kLabels[i]);
    frame::draw_set_halign(plat::HAlign::Left);
    frame::draw_onbar_color(rx, ry, label, pal.color_orange);
    const double label_w = frame::text_width_full(label) / 2;
    frame::draw_onbar(rx + label_w + kGainGap, ry, diff_str[i]);
    frame::draw_set_halign(plat::HAlign::Right);
    // Right-aligned 6 units before the next column, so values of different lengths end on one
    // line.
    frame::draw_onbar(rx + kColumnGap - kValueInset, ry, str_current[i]);
  }
  // Alignment and opacity are shared drawing state, so they are set back for whatever draws next.
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_set_alpha(1);
}

}  // namespace battle
