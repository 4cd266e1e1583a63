/*
 * Fades a small status panel in and out, turns through the enabled statuses on an alarm, and draws
 * the stored results. User events drive it: 8 reads the statuses and rebuilds their list, 9 only
 * rebuilds it, 10 works out the bar widths and cost text, 11 starts the fade-out that ends in
 * destruction, and 12 refreshes the GUI position. Drawing computes no widths from the figure's
 * values, so a change to HP, AP, the cost or the gems held shows only after event 10.
 */
#include "creature_screens/zorlet_status.h"

#include <algorithm>
#include <cmath>

#include "creatures/zorlet_record.h"
#include "frame/boton.h"
#include "frame/fade.h"
#include "frame/message.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/owner.h"
#include "frame/resizer.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_text.h"
#include "gamedata/currencies.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace creature_screens {

namespace {

constexpr int kRotateAlarm = 2;
constexpr double kRotateUnits = 60;
constexpr double kFade = 0.1;
// The largest partial bar stays short of a full one: HP reaches at most 4 + 259 = 263 against 267,
// AP 62 against 66, the egg 344 against 348. The last step to full is therefore a visible jump.
constexpr double kBarStart = 4;
constexpr double kHpSpan = 259, kApSpan = 58, kEggSpan = 340;

// Short names of the statuses, by index of the status list.
constexpr std::array<const char*, ZorletStatus::kStatusCount> kStatusKeys{
    "s_confussion_short", "s_poison_short", "s_sleep_short", "s_paralyzed_short",
    "s_muted_short",      "s_pain_short",   "s_manipulation_short"};

// Where things stand on the panel, in GUI units from its top-left corner.
constexpr double kIconX = 18, kIconY = 16;
constexpr double kNameX = 36, kTextY = 6, kNameWidth = 120;
constexpr double kLevelX = 200;
constexpr double kFrameX = 10, kFrameY = 30;
constexpr double kBarX = 14, kBarY = 33, kApBarX = 152;
constexpr double kGemIconGap = 12, kGemIconScale = 0.45;

}  // namespace

// Anything below 1 counts as empty, whatever the maximum. Half of 100 HP gives 4 + 259 x 0.5 =
// 133.5 image pixels.
double status_bar_width(double value, double max, double span, double full) {
  if (value < 1) return 0;
  if (value >= max) return full;
  return kBarStart + span * std::min(1.0, value / max);
}

// Starts fully transparent and lets on_step raise the alpha. Position and status list are set here
// so that drawing has usable values before any user event arrives.
void ZorletStatus::on_create() {
  sprite_index = plat::sprite("spr_status_panel");
  image_speed = 0;
  image_alpha = 0;
  camera_twin_update(frame::camera_frame());
  rebuild_status_list();
}

void ZorletStatus::on_step() {
  const double f = frame::state().sys_speed;
  if (closing_) {
    image_alpha = frame::fade_down(image_alpha, kFade * f);
    if (image_alpha <= 0) plat::rt().destroy(this);
  } else {
    image_alpha = frame::fade_up(image_alpha, kFade * f);
  }
}

void ZorletStatus::on_alarm(int timer) {
  // A list of one status needs no turning, and an empty one would make the modulo below divide by
  // zero. The alarm is not set again in either case; rebuild_status_list starts it anew.
  if (timer != kRotateAlarm || status_list.size() < 2) return;
  status_index = (status_index + 1) % static_cast<int>(status_list.size());
  frame::set_alarm(id, kRotateAlarm, kRotateUnits, frame::kAlarmEventFamily, kRotateAlarm, "");
}

void ZorletStatus::on_user_event(int n) {
  switch (n) {
    case 8: read_statuses(); break;
    case 9: rebuild_status_list(); break;
    case 10: compute_bars(); break;
    case 11:
      ok = 0;
      // Nothing clears this flag again, so from here on_step only fades down and then destroys the
      // panel.
      closing_ = true;
      break;
    case 12: camera_twin_update(frame::camera_frame()); break;
    default: break;
  }
}

void ZorletStatus::read_statuses() {
  // Without a valid id, or for a figure that is not a true Zorlet, the flags stay as they were
  // filled in. Otherwise only entries 0 to 3 are refreshed from the record; 4 to 6 keep their
  // values.
  if (zl_id > -1 && true_zorlet == 1) {
    const int z = static_cast<int>(zl_id);
    status_enabled[3] = creatures::zorlet_is_paralyzed(z) == 1;
    status_enabled[0] = creatures::zorlet_is_stressed(z) == 1;
    status_enabled[1] = creatures::zorlet_is_poisoned(z) == 1;
    status_enabled[2] = creatures::zorlet_is_sleeping(z) == 1;
  }
  rebuild_status_list();
}

void ZorletStatus::rebuild_status_list() {
  status_list.clear();
  // Back to the first entry, because the old index could lie past the end of a shorter list. Flags
  // 1 and 3 enabled give the list {1, 3}, starting with status 1.
  status_index = 0;
  for (int i = 0; i < kStatusCount; ++i)
    if (status_enabled[static_cast<size_t>(i)] == 1) status_list.push_back(i);
  show_status = !status_list.empty();
  if (show_status) frame::set_alarm(id, kRotateAlarm, kRotateUnits, frame::kAlarmEventFamily, kRotateAlarm, "");
}

void ZorletStatus::compute_bars() {
  hp_w = status_bar_width(HP, maxHP, kHpSpan, kHpFull);
  ap_w = status_bar_width(AP, maxAP, kApSpan, kApFull);
  const double gems = gamedata::magmarocks_held();
  // Another rescuer's egg carries no cost: no bar, and a dash for the cost.
  if (magmagems < 0) {
    egg_w = 0;
    cost_text = "-";
    cost_color = 0xFFFFFF;
    return;
  }
  // The player's gems are measured against the cost: 30 held for a cost of 120 give 4 + 340 x 0.25
  // = 89, and holding the cost or more gives the full 348.
  egg_w = status_bar_width(gems, magmagems, kEggSpan, kEggFull);
  cost_text = std::to_string(static_cast<long long>(std::llround(magmagems)));
  cost_color = magmagems > gems ? frame::state().palette.color_error : 0xFFFFFF;
}

std::string ZorletStatus::level_place_text() const {
  // status_index is only usable while the list has entries, so this test must come before the
  // lookup.
  if (!show_status) return str_lv;
  return frame::system_string_get(kStatusKeys[static_cast<size_t>(status_list[static_cast<size_t>(status_index)])]);
}

void ZorletStatus::camera_twin_update(const frame::CameraFrame& cam) {
  // Room position to GUI position: with x 300, view_x 100 and an inverted ratio of 2, gui_x is
  // 400. The instance's own scale goes the other way, so the room-space twin matches the panel
  // drawn at 0.5 on the GUI.
  gui_x = (x - cam.view_x) * cam.gui_ratio_inverted;
  gui_y = (y - cam.view_y) * cam.gui_ratio_inverted;
  image_xscale = image_yscale = 0.5 * cam.gui_ratio;
}

void ZorletStatus::on_draw_gui() {
  const double a = image_alpha;
  if (a <= 0) return;
  plat::draw::sprite(sprite_index, image_index, gui_x, gui_y, 0.5, 0.5, 0, 0xFFFFFF, a);
  plat::draw::sprite(plat::sprite("sp_elements"), typeZL, gui_x + kIconX, gui_y + kIconY, 0.5, 0.5, 0, 0xFFFFFF, a);
  frame::draw_set_alpha(a);
  frame::draw_onbar_adjust(gui_x + kNameX, gui_y + kTextY, zl_name, kNameWidth);
  draw_level_place(a);
  draw_bars(a);
  // The alpha set above is shared drawing state; left as it is, it would fade whatever is drawn
  // next.
  frame::draw_set_alpha(1);
}

void ZorletStatus::draw_level_place(double a) const {
  frame::draw_set_halign(plat::HAlign::Right);
  const double lx = gui_x + kLevelX, ly = gui_y + kTextY;
  if (bar_kind == 1) {
    frame::draw_onbar_color(lx, ly, cost_text, cost_color);
    // Half the full text width is the room the text takes on the GUI. A full width of 40 puts the
    // gem 20 + 12 = 32 units left of the text's right edge.
    const double w = frame::text_width_full(cost_text) / 2;
    plat::draw::sprite(plat::sprite("spr_icon_magmagem"), 0, lx - w - kGemIconGap, ly + kGemIconGap, kGemIconScale / 2,
                       kGemIconScale / 2, 0, 0xFFFFFF, a);
  } else {
    const auto& pal = frame::state().palette;
    frame::draw_onbar_color(lx, ly, level_place_text(), show_status ? pal.color_error : pal.color_orange);
  }
  frame::draw_set_halign(plat::HAlign::Left);
}

void ZorletStatus::draw_bars(double a) const {
  plat::draw::sprite(plat::sprite("spr_status_bar_frame"), bar_kind == 1 ? 1 : 0, gui_x + kFrameX, gui_y + kFrameY, 0.5,
                     0.5, 0, 0xFFFFFF, a);
  struct Bar {
    const char* image;
    double width, full, left;
  };
  const std::vector<Bar> bars = bar_kind == 1 ? std::vector<Bar>{{"spr_status_bar_egg", egg_w, kEggFull, kBarX}}
                                              : std::vector<Bar>{{"spr_status_bar_hp", hp_w, kHpFull, kBarX},
                                                                 {"spr_status_bar_ap", ap_w, kApFull, kApBarX}};
  for (const Bar& b : bars) {
    if (b.width <= 0) continue;
    const double bx = gui_x + b.left, by = gui_y + kBarY;
    // The width is cut in image pixels and drawn at half scale, so 267 pixels cover 133.5 GUI
    // units. The glint below sits at that cut end, and a full bar has none.
    plat::draw::sprite_part(plat::sprite(b.image), 0, 0, 0, b.width, 8, bx, by, 0.5, 0.5, 0xFFFFFF, a);
    if (b.width < b.full)
      plat::draw::sprite(plat::sprite("spr_glint"), 0, bx + b.width / 2, by + 2, 0.5, 0.5, 0, 0xFFFFFF, a);
  }
}

}  // namespace creature_screens
