/*
 * Runs a combatant's panel by numbered user events that start work, which on_step advances frame
 * by frame and on_draw_gui paints. Event 10 turns the current values into bar targets, and the
 * shown lengths ease toward them. Event 14 switches to the experience bar and event 13 starts the
 * feed, which pauses at a level-up until event 13 comes again. The status tags cycle separately on
 * an alarm armed by event 9. Event 11 fades the panel out and destroys it.
 */
#include "battle/zorlet_battle_status.h"

#include <algorithm>
#include <cmath>

#include "frame/boton.h"
#include "frame/fade.h"
#include "frame/fonts.h"
#include "frame/message.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/resizer.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace battle {

namespace {

constexpr int kTagAlarm = 2;
constexpr double kTagUnits = 60;
constexpr double kFade = 0.1;
constexpr double kEase = 0.2;
constexpr double kLowMark = 5;
constexpr double kFeedFrames = 120;

// Short names of the status effects, in tag order.
constexpr std::array<const char*, ZorletBattleStatus::kStatusCount> kTagKeys{
    "s_confussion_short", "s_poison_short", "s_sleep_short", "s_paralyzed_short",
    "s_muted_short",      "s_pain_short",   "s_manipulation_short"};

// Where things stand on the panel, in GUI units from its top-left corner
// (the panel image is 210 by 55 at half scale).
constexpr double kIconX = 15, kIconY = 15, kIconScale = 0.42;
constexpr double kNameX = 32, kNameY = 5, kNumberY = 18, kRightX = 202;
constexpr double kTeamNameWidth = 75, kEnemyNameWidth = 120, kLevelGap = 10, kLevelWidth = 30;
constexpr double kNumberWidth = 40, kLabelGap = 4;
constexpr double kFrameX = -5, kFrameY = 33;
constexpr double kBarX = kFrameX + 4, kBarY = kFrameY + 5, kApBarX = kFrameX + 182, kBarHeight = 8;

// Draws one text with its font, alignment, colour and alpha, fitted to
// `max_w` when above 0, and puts the text state back.
void panel_text(double x, double y, const std::string& t, frame::FontRole font, uint32_t color, double a,
                plat::HAlign h, double max_w) {
  frame::draw_set_font(frame::font_of(font));
  frame::draw_set_halign(h);
  frame::draw_set_alpha(a);
  if (max_w > 0) frame::draw_onbar_adjust_color(x, y, t, max_w, color);
  else frame::draw_onbar_color(x, y, t, color);
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_set_alpha(1);
}

// How wide a text is drawn by panel_text.
double panel_text_width(const std::string& t, frame::FontRole font, double max_w) {
  frame::draw_set_font(frame::font_of(font));
  const double w = frame::text_width_full(t) * frame::onbar_adjust_xscale(t, max_w > 0 ? max_w : 1e9);
  return max_w > 0 ? std::min(w, max_w) : w;
}

std::string whole_number(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

}  // namespace

void status_bar_set_target(StatusBar& bar, double value, double max, const StatusBarScale& scale) {
  bar.glow = false;
  // Testing the low end first leaves only a max above value for the division. With 50 of 100 HP
  // the target is 5 + 334 * 50 / 100 = 172.
  if (value < 1) {
    bar.target = scale.empty;
  } else if (value >= max) {
    bar.target = scale.full;
  } else {
    bar.target = scale.start + scale.span * value / max;
    bar.glow = true;
  }
}

bool status_bar_animate(StatusBar& bar, const StatusBarScale& scale, double factor) {
  if (bar.shown == bar.target) return false;
  const double gap = bar.target - bar.shown;
  // At factor 1 a bar going from 0 to 172 first moves 34.4, then a fifth of the 137.6 left. Such
  // shrinking steps need the snap tests below to finish; a factor above 5 would step past the
  // target and flip the sign of the gap.
  bar.shown += gap * kEase * factor;
  const double left = bar.target - bar.shown;
  const bool overshot = (gap > 0) != (left > 0);
  const bool both_low = bar.target < kLowMark && bar.shown < kLowMark;
  const bool both_full = bar.target > scale.near_full && bar.shown > scale.near_full;
  if (std::abs(left) < 1 || overshot || both_low || both_full) bar.shown = bar.target;
  bar.glow = bar.shown >= kLowMark;
  return true;
}

ExpFeedStep exp_feed_step(double exp, double max_exp, double earned, double factor) {
  // Rounding up keeps small remainders moving. With max_exp 1200, exp 1195 and earned 100 at
  // factor 1, 10 points move, giving 1205 and 90; the 5 in excess go back, leaving 1200, 95 and a
  // level-up.
  const double amount = std::ceil(std::min(max_exp / kFeedFrames, earned) * factor);
  ExpFeedStep s{exp + amount, earned - amount, false};
  // Rounding or a large factor can take more than was left: 5 taken from 3 gives -2, which comes
  // off exp again. Done after the full-bar test, this would let unearned points cause a level-up.
  if (s.earned < 0) {
    s.exp += s.earned;
    s.earned = 0;
  }
  if (s.exp >= max_exp) {
    s.earned += s.exp - max_exp;
    s.exp = max_exp;
    s.level_up = true;
  }
  return s;
}

void ZorletBattleStatus::on_create() {
  sprite_index = plat::sprite("spr_battle_status_panel");
  image_speed = 0;
  image_alpha = 0;
  camera_twin_update(frame::camera_frame());
}

BattleStatusOwner* ZorletBattleStatus::owner() const {
  return plat::rt().get<BattleStatusOwner>(myCTRL);
}

void ZorletBattleStatus::on_step() {
  const double f = frame::state().sys_speed;
  if (closing_) {
    image_alpha = frame::fade_down(image_alpha, kFade * f);
    if (image_alpha <= 0) plat::rt().destroy(this);
  } else {
    image_alpha = frame::fade_up(image_alpha, kFade * f);
  }
  if (animating_) animate_bars(f);
  if (feed_next_) {
    // Cleared before the step, because feed_step may set it again through continue_feed to ask for
    // the next frame.
    feed_next_ = false;
    feed_step(f);
  }
}

void ZorletBattleStatus::animate_bars(double factor) {
  bool moved = false;
  // The |= calls all three every frame; a short-circuiting || would hold the later bars still
  // while an earlier one moved.
  moved |= status_bar_animate(hp_bar, kHpScale, factor);
  moved |= status_bar_animate(ap_bar, kApScale, factor);
  moved |= status_bar_animate(exp_bar, kExpScale, factor);
  if (moved) return;
  animating_ = false;
  // Setting the targets again recomputes glow from the values. The animation judges glow by length
  // alone, so a bar that came to rest full would otherwise keep it.
  on_user_event(15);
}

void ZorletBattleStatus::on_alarm(int timer) {
  // With fewer than two tags nothing is re-armed, so the cycle rests until rebuild_tags starts it
  // again. With three tags the index runs 0, 1, 2, 0.
  if (timer != kTagAlarm || tags.size() < 2) return;
  tag_index = (tag_index + 1) % static_cast<int>(tags.size());
  frame::set_alarm(id, kTagAlarm, kTagUnits, frame::kAlarmEventFamily, kTagAlarm, "");
}

void ZorletBattleStatus::on_user_event(int n) {
  switch (n) {
    case 9: rebuild_tags(); break;
    case 10:
      set_targets();
      camera_twin_update(frame::camera_frame());
      animating_ = true;
      break;
    case 11:
      ok = 0;
      closing_ = true;
      break;
    case 12: camera_twin_update(frame::camera_frame()); break;
    case 13: continue_feed(); break;
    case 14:
      // The display kind changes first, as set_targets picks its bars by it. Copying target into
      // shown makes the experience bar appear at its length instead of sliding there.
      display_kind = 1;
      set_targets();
      exp_bar.shown = exp_bar.target;
      break;
    case 15: set_targets(); break;
    default: break;
  }
}

void ZorletBattleStatus::rebuild_tags() {
  tags.clear();
  // The new list may be shorter than the old one, so the index must restart. Entries are positions
  // in status_enabled, whose order must match kTagKeys.
  tag_index = 0;
  for (int i = 0; i < kStatusCount; ++i)
    if (status_enabled[static_cast<size_t>(i)] == 1) tags.push_back(i);
  tags_on = !tags.empty();
  if (tags_on) frame::set_alarm(id, kTagAlarm, kTagUnits, frame::kAlarmEventFamily, kTagAlarm, "");
}

void ZorletBattleStatus::set_targets() {
  if (display_kind == 1) {
    status_bar_set_target(exp_bar, EXP, maxEXP, kExpScale);
    return;
  }
  status_bar_set_target(hp_bar, HP, maxHP, kHpScale);
  status_bar_set_target(ap_bar, AP, maxAP, kApScale);
}

void ZorletBattleStatus::continue_feed() {
  // Experience left over does not prolong the feed once level_up_available is no longer 1. Nothing
  // here clears reported_, so a panel sends the end command at most once.
  if (earned_exp > 0 && level_up_available == 1) {
    feed_next_ = true;
    return;
  }
  if (reported_) return;
  reported_ = true;
  if (BattleStatusOwner* o = owner()) o->send_command("mnBattleEndExp", id);
}

void ZorletBattleStatus::feed_step(double factor) {
  const ExpFeedStep s = exp_feed_step(EXP, maxEXP, earned_exp, factor);
  EXP = s.exp;
  earned_exp = s.earned;
  // A level-up skips continue_feed, so the feed rests with the excess kept in earned_exp. The
  // owner's fields are filled before the command goes out, so that its handler can read them.
  if (s.level_up) {
    if (BattleStatusOwner* o = owner()) {
      o->levelup_zl_id = zl_id;
      o->status_id = battle_id;
      o->levelup_slot = battle_id;
      o->send_command("mnLevelUp", id);
    }
  } else {
    continue_feed();
  }
  on_user_event(10);
}

std::string ZorletBattleStatus::level_place_text() const {
  // The unchecked indexing below relies on rebuild_tags, which sets tags_on only for a non-empty
  // list.
  if (display_kind != 0 || !tags_on) return str_lv;
  return frame::system_string_get(kTagKeys[static_cast<size_t>(tags[static_cast<size_t>(tag_index)])]);
}

std::string ZorletBattleStatus::number_text() const {
  if (display_kind == 0) return whole_number(HP);
  if (level_up_available == 1) return whole_number(maxEXP - EXP);
  return frame::system_string_get("s_max_short");
}

void ZorletBattleStatus::camera_twin_update(const frame::CameraFrame& cam) {
  gui_x = (x - cam.view_x) * cam.gui_ratio_inverted;
  gui_y = (y - cam.view_y) * cam.gui_ratio_inverted;
  // The panel is drawn at scale 0.5 in GUI units, so its room twin needs 0.5 * gui_ratio to cover
  // the same area. With gui_ratio 2 that is scale 1, and 200 room units from the view's edge
  // become 100 GUI units.
  image_xscale = image_yscale = 0.5 * cam.gui_ratio;
}

bool ZorletBattleStatus::owner_takes_taps(const frame::Owner& o) const {
  const auto* battle_owner = dynamic_cast<const BattleStatusOwner*>(&o);
  return battle_owner && battle_owner->enemy_selection == 1;
}

void ZorletBattleStatus::on_draw_gui() {
  const double a = image_alpha;
  if (a <= 0) return;
  plat::draw::sprite(sprite_index, image_index, gui_x, gui_y, 0.5, 0.5, 0, 0xFFFFFF, a);
  plat::draw::sprite(plat::sprite("sp_elements"), typeZL, gui_x + kIconX, gui_y + kIconY, kIconScale, kIconScale, 0,
                     0xFFFFFF, a);
  if (hp_is_public == 1) draw_team_texts(a);
  else draw_enemy_texts(a);
  draw_bars(a);
}

void ZorletBattleStatus::draw_team_texts(double a) const {
  using frame::FontRole;
  const auto& pal = frame::state().palette;
  const bool maxed = display_kind == 1 && level_up_available != 1;
  if (maxed) {
    panel_text(gui_x + kRightX, gui_y + kNumberY, number_text(), FontRole::Small, pal.color_orange, a,
               plat::HAlign::Right, 0);
  } else {
    const std::string label = frame::system_string_get(display_kind == 0 ? "s_HP" : "s_EXP_points");
    panel_text(gui_x + kRightX, gui_y + kNumberY, label, FontRole::Small, pal.color_orange, a, plat::HAlign::Right, 0);
    const double label_w = panel_text_width(label, FontRole::Small, 0);
    // The number ends left of its label: a label 20 wide puts the number's right edge at 202 - 20
    // - 4 = 178.
    panel_text(gui_x + kRightX - label_w - kLabelGap, gui_y + kNumberY, number_text(), FontRole::Ui, 0xFFFFFF, a,
               plat::HAlign::Right, kNumberWidth);
  }
  panel_text(gui_x + kNameX, gui_y + kNameY, zl_name, FontRole::Ui, 0xFFFFFF, a, plat::HAlign::Left, kTeamNameWidth);
  const double level_x = gui_x + kNameX + panel_text_width(zl_name, FontRole::Ui, kTeamNameWidth) + kLevelGap;
  // Keep this in step with level_place_text, or a level would be drawn in the tag colour.
  const bool tag = display_kind == 0 && tags_on;
  panel_text(level_x, gui_y + kNameY, level_place_text(), FontRole::Small, tag ? pal.color_error : pal.color_orange, a,
             plat::HAlign::Left, kLevelWidth);
}

void ZorletBattleStatus::draw_enemy_texts(double a) const {
  using frame::FontRole;
  const auto& pal = frame::state().palette;
  panel_text(gui_x + kNameX, gui_y + kNameY, zl_name, FontRole::Ui, 0xFFFFFF, a, plat::HAlign::Left, kEnemyNameWidth);
  const bool tag = display_kind == 0 && tags_on;
  panel_text(gui_x + kRightX, gui_y + kNameY, level_place_text(), FontRole::Small,
             tag ? pal.color_error : pal.color_orange, a, plat::HAlign::Right, 0);
}

void ZorletBattleStatus::draw_bars(double a) const {
  struct Bar {
    const char* image;
    const StatusBar* bar;
    double left;
  };
  const bool exp = display_kind == 1;
  plat::draw::sprite(plat::sprite("spr_battle_bar_frame"), exp ? 1 : 0, gui_x + kFrameX, gui_y + kFrameY, 0.5, 0.5, 0,
                     0xFFFFFF, a);
  const std::vector<Bar> bars = exp ? std::vector<Bar>{{"sp_exp_bar_battle", &exp_bar, kBarX}}
                                    : std::vector<Bar>{{"sp_hp_bar_battle", &hp_bar, kBarX},
                                                       {"sp_ap_bar_battle", &ap_bar, kApBarX}};
  for (const Bar& b : bars) {
    if (b.bar->shown <= 0) continue;
    const double bx = gui_x + b.left, by = gui_y + kBarY;
    // Cuts the image to its first `shown` pixels. At half scale 172 pixels end 86 units from the
    // left, hence shown / 2 for the glow, while kBarHeight / 4 is the middle of the drawn height
    // of 4.
    plat::draw::sprite_part(plat::sprite(b.image), 0, 0, 0, b.bar->shown, kBarHeight, bx, by, 0.5, 0.5, 0xFFFFFF, a);
    if (b.bar->glow)
      plat::draw::sprite(plat::sprite("sp_top_bar_mini"), 0, bx + b.bar->shown / 2, by + kBarHeight / 4, 0.5, 0.5, 0,
                         0xFFFFFF, a);
  }
}

}  // namespace battle
