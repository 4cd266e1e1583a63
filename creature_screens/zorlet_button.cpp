/*
 * Shows one creature, or an empty place, as a pressable tile with an icon, a name and bars. A
 * builder sets the id and source, event 14 loads the values, and event 15 puts the bars at their
 * targets. Event 13 reloads a tile already shown and lets the bars slide there over the following
 * steps. A press is tracked through hold and release, and a release that still counts sends the
 * tile's command to its owner. The source decides the loading: own creatures come from the local
 * records, another team's members from a map of server values that are checked first.
 */
#include "creature_screens/zorlet_button.h"

#include <algorithm>
#include <cmath>

#include "creature_screens/tile_chooser.h"
#include "creature_screens/zorlet_status.h"
#include "creatures/kind_table.h"
#include "creatures/sprite_sets.h"
#include "creatures/state.h"
#include "creatures/zorlet_lists.h"
#include "creatures/zorlet_record.h"
#include "frame/asset_registry.h"
#include "frame/fonts.h"
#include "frame/keyed_map.h"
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
#include "platform/containers.h"
#include "platform/datetime.h"
#include "platform/draw.h"
#include "platform/runtime.h"
#include "startup/state.h"

namespace creature_screens {

namespace {

constexpr int kCycleAlarm = 2;
constexpr double kCycleUnits = 60;
constexpr double kBarStart = 4;
// Added to kBarStart, the spans give the full widths in image pixels: 338, 62 and 421, the same as
// the full ends below.
constexpr double kHpSpan = 334, kApSpan = 58, kLongSpan = 417;
constexpr double kHungryHours = 7;
constexpr double kNoHatchCost = 100000;
// A tile dimmed by a filter has a factor of 0.5, which is under this gate, so it cannot be
// pressed.
constexpr double kPressGate = 0.8;
// The share of the remaining gap that a refresh slide covers in one unit of the speed factor.
constexpr double kRefreshShare = 0.12;
constexpr int kFrameNormal = 0, kFramePressed = 1, kFrameEmpty = 2;

// Where the animated fill jumps to its target: both ends lie in the same
// end of the bar, where a slide would not show.
struct BarEnds {
  double empty, full;
};
constexpr BarEnds kHpEnds{9, 338}, kApEnds{4, 62}, kLongEnds{9, 421};

// Short texts of the status slots, in slot order.
constexpr std::array<const char*, kStatusSlots> kStatusKeys{"s_confussion_short", "s_poison_short",
                                                            "s_sleep_short", "s_paralyzed_short"};

// Places on the tile in GUI units from its centre (the frame is 300 x 56).
constexpr double kIconX = -122, kIconScale = 0.6;
constexpr double kNameX = -100, kTextY = -24, kNameWidth = 300;
constexpr double kStarGap = 3, kStarY = -16, kStarScale = 0.3;
constexpr double kLevelX = 140;
constexpr double kBarsX = -100, kBarsY = 6, kBarX = -97, kBarY = 7.5, kApBarX = 79;
constexpr double kSideIconGap = 12, kSideIconScale = 0.3;
constexpr double kPlusScale = 0.4;

// Members of another rescuer's team: known values only, as they come from
// the server.
constexpr int kStageLowest = -1, kStageHighest = 1, kVersionHighest = 9, kLevelHighest = 999;

// A whole number within [low, high], else `def` (server values may be anything).
int whole_within(double v, int low, int high, int def) {
  // The range is tested before the cast, because casting NaN or a number too large for int is
  // undefined. A fraction inside the range is cut off: 3.7 gives 3.
  if (!std::isfinite(v) || v < low || v > high) return def;
  return static_cast<int>(v);
}

// The placeholder covers both an absent sprite id and an id that has no loaded image.
const plat::Sprite* icon_or_placeholder(int sprite_id) {
  const plat::Sprite* s = sprite_id == creatures::kNoSprite ? nullptr : frame::sprite_by_number(sprite_id);
  return s ? s : plat::sprite("spr_no_zorlet_icon");
}

std::string level_text(int level) {
  return frame::replace_all(frame::system_string_get("s_lv_short"), "%LEVEL%", std::to_string(level));
}

// The tile's name is measured and drawn in one font, whatever another
// drawing chose last.
void use_name_font() { frame::draw_set_font(frame::font_of(frame::FontRole::Body)); }

std::string cut_name(const std::string& name) {
  // The cut measures with the font in force, and this runs while loading, when any font may be
  // set.
  use_name_font();
  return frame::zl_string_cut(name, kNameWidth);
}

// Hours since a meal, to the millisecond the clock keeps.
double hours_since(double food_time) {
  const double h = plat::datetime_hour_span(food_time, plat::datetime_now());
  // An hour has 3600000 milliseconds. Rounding removes the error of the date arithmetic, so a span
  // of 6.9999999999 hours counts as 7 and passes the hungry limit.
  return std::round(h * 3600000) / 3600000;
}

double record_real(int zorlet, const char* field, double def) {
  return frame::zl_map_find(creatures::state().zorlet_map, creatures::zorlet_key(zorlet, field), plat::Value(def))
      .real();
}

bool glows(double fill, double full) { return fill > 0 && fill < full; }

// One frame of a refresh slide; false once the bar rests on its target.
bool slide_bar(ZorletButton::Bar& b, const BarEnds& ends, double f) {
  // Exact equality is enough, because a finished slide assigns the target itself.
  if (b.fill == b.target) return false;
  // From 100 toward 200 at a factor of 1, the first step is 12 and the next 10.56, so the bar
  // slows as it nears its target.
  const double gap = b.target - b.fill, step = gap * kRefreshShare * f;
  const bool same_end = (b.fill < ends.empty && b.target < ends.empty) || (b.fill > ends.full && b.target > ends.full);
  // Without the first test the shrinking steps would creep on for long; the second stops a large
  // speed factor from carrying the bar past its target.
  if (std::fabs(gap) < 1 || std::fabs(step) >= std::fabs(gap) || same_end) b.fill = b.target;
  else b.fill += step;
  b.glow = b.fill > kBarStart && b.fill < ends.full;
  // The landing frame also reports true, so refresh_step() finishes one frame later.
  return true;
}

ZorletButton* make_tile(plat::InstanceId owner, double x, double y, const plat::Sprite* slide_image, double slide,
                        const plat::Value& command, double delay) {
  return frame::make_button<ZorletButton>(owner, x, y, 1, slide_image, nullptr, slide, command.str(), delay, true);
}

void finish_tile(ZorletButton& b, bool empty) {
  if (empty) {
    b.isVoid = 1;
    b.zl_stage = 0;
  }
  // Comes after loading and filtering, since the bars are set from the loaded values. An empty
  // tile gets here without any load.
  b.on_user_event(15);
}

}  // namespace

double hunger_bar_fill(double hours) {
  const double share = hours / kHungryHours;
  // Less than a sixtieth of the 7 hours, which is 7 minutes, leaves the bar empty.
  if (share < 1.0 / 60) return 0;
  if (hours >= kHungryHours) return ZorletButton::kLongFull;
  // The fill grows with the time since the meal: 3.5 hours give 4 + 417 x 0.5 = 212.5.
  return kBarStart + kLongSpan * std::min(1.0, share);
}

std::string hunger_text(double hours) {
  const double whole = std::floor(std::max(0.0, hours));
  if (whole >= kHungryHours) return frame::system_string_get("s_hungry");
  // Whole hours left until hungry: 2.5 hours since the meal count as 2 and give 5. The last number
  // shown is 1, and a negative span counts as 0 and gives 7.
  const std::string amount = std::to_string(static_cast<int>(kHungryHours - whole));
  return frame::replace_all(frame::replace_all(frame::system_string_get("s_time_style"), "%AMOUNT%", amount), "%TIME%",
                     frame::system_string_get("tk_hours"));
}

ZorletButton* boton_zorlet_new(plat::InstanceId owner, double x, double y, const plat::Sprite* slide_image,
                               int position, double slide, const plat::Value& command, double delay, int list,
                               int filter) {
  ZorletButton* b = make_tile(owner, x, y, slide_image, slide, command, delay);
  const plat::ValueList* ids = plat::list_get(list);
  // A negative position, a missing list and a position past its end all make an empty tile rather
  // than an error.
  const bool empty = position < 0 || !ids || position >= ids->size();
  if (!empty) {
    b->zl_show_kind = 0;
    b->zl_id = ids->at(position).real();
    // The filter must be set before event 14, because loading chooses the bar from it. Dimming
    // waits until after the load, since it judges the loaded meal time and statuses.
    b->filter_kind = filter;
    b->on_user_event(14);
    b->apply_filter();
  }
  finish_tile(*b, empty);
  return b;
}

ZorletButton* boton_zorlet_other_new(plat::InstanceId owner, double x, double y, const plat::Sprite* slide_image,
                                     int member, double slide, const plat::Value& command, double delay) {
  ZorletButton* b = make_tile(owner, x, y, slide_image, slide, command, delay);
  const bool empty = member < 0;
  if (!empty) {
    b->zl_show_kind = 1;
    // Here the id is the member's index in the team map, not the id of an own creature.
    b->zl_id = member;
    b->on_user_event(14);
  }
  finish_tile(*b, empty);
  return b;
}

void ZorletButton::on_create() {
  Boton::on_create();
  // Set after the base class has run, so that its own set-up cannot replace the mask.
  mask_index = plat::sprite("spr_tile_frame");
}

void ZorletButton::on_alarm(int timer) {
  if (timer != kCycleAlarm) {
    Boton::on_alarm(timer);
    return;
  }
  // A single status needs no cycling, so the alarm is not set again and the text stays.
  if (status_list.size() < 2) return;
  // Wraps around: with three statuses the index goes 0, 1, 2, 0.
  status_shown = (status_shown + 1) % static_cast<int>(status_list.size());
  frame::set_alarm(id, kCycleAlarm, kCycleUnits, frame::kAlarmEventFamily, kCycleAlarm, "");
}

void ZorletButton::on_step() {
  Boton::on_step();
  if (refreshing_) refresh_step();
}

void ZorletButton::on_user_event(int n) {
  switch (n) {
    case 9: set_up_statuses(); break;
    case 13:
      // Stays 0 until refresh_step() finds the bars at rest, so it tells whether the refresh has
      // finished.
      sync_done = 0;
      load(true);
      // Moves the targets but leaves the HP, AP and hunger fills where they are, which is what
      // gives the slide its start.
      aim_bars();
      refreshing_ = true;
      break;
    case 14: load(false); break;
    case 15: set_bars(); break;
    default: Boton::on_user_event(n); break;
  }
}

void ZorletButton::load(bool refresh) {
  if (zl_show_kind == 1) load_other();
  else load_owned(refresh);
  // Both loaders fill status_enabled, and the list of shown statuses is rebuilt from it.
  set_up_statuses();
}

void ZorletButton::load_owned(bool refresh) {
  using namespace creatures;
  const int z = static_cast<int>(zl_id);
  zl_kind = zorlet_get_kind(z);
  zl_stage = zorlet_get_stage(z);
  zl_version = zorlet_get_version(z);
  zl_level = zorlet_get_level(z);
  // A missing record reads as 0 of 1 for both HP and AP, so the maximum is not 0.
  maxHP = record_real(z, "_maxHP", 1);
  HP = record_real(z, "_HP", 0);
  maxAP = record_real(z, "_maxAP", 1);
  AP = record_real(z, "_AP", 0);
  status_enabled = {zorlet_is_stressed(z) == 1, zorlet_is_poisoned(z) == 1, zorlet_is_sleeping(z) == 1,
                    zorlet_is_paralyzed(z) == 1};
  zl_icon = icon_or_placeholder(zorlet_get_sprites(z)[0]);
  zl_name = cut_name(zorlet_get_name(z));
  str_lv = level_text(zl_level);
  hatch_cost = 1;
  food_time = zorlet_get_foodtime(z);
  // A refresh keeps the bar the tile already shows. Otherwise filter 2 picks the hunger bar and
  // filter 4 the stat bars; filter 9 picks mode 3 if HP is full and AP is not, else mode 0. Other
  // filters leave the mode as it was.
  if (!refresh) {
    if (filter_kind == 2) bar_kind = 2;
    else if (filter_kind == 4) bar_kind = 0;
    else if (filter_kind == 9) bar_kind = HP >= maxHP && AP < maxAP ? 3 : 0;
  }
  // Comes after the filter's choice, because an egg shows its hatching cost whatever the filter.
  // The meal time of now makes it count as just fed.
  if (is_egg()) {
    str_lv = "-";
    hatch_cost = zorlet_get_hatching(z);
    bar_kind = 1;
    food_time = plat::datetime_now();
  }
  favourite = zorlet_is_favourite(z);
}

void ZorletButton::load_other() {
  const int team = startup::state().current_rescuer_team;
  const std::string i = std::to_string(static_cast<int>(zl_id));
  // Keys are the member's index followed by the field, so member 2 reads "2_stage" and "2_kind".
  auto num = [&](const char* key, double def) { return frame::zl_map_find_int(team, i + key, def); };
  zl_stage = whole_within(num("_stage", -1), kStageLowest, kStageHighest, -1);
  zl_kind = whole_within(num("_kind", -1), 0, creatures::kZorletKinds - 1, -1);
  zl_version = whole_within(num("_version", 0), 0, kVersionHighest, 0);
  zl_level = whole_within(num("_level", -1), 1, kLevelHighest, -1);
  const double hp = frame::zl_map_find(team, i + "_maxHP", plat::Value(-1)).real();
  const double ap = frame::zl_map_find(team, i + "_maxAP", plat::Value(-1)).real();
  // Only the maximum is read, and it also stands for the current value, so another team's member
  // is shown with equal HP and maximum. The same holds for AP.
  HP = maxHP = std::isfinite(hp) ? hp : -1;
  AP = maxAP = std::isfinite(ap) ? ap : -1;
  zl_name = cut_name(frame::zl_map_find(team, i + "_name", plat::Value("?????")).str());
  // The statuses are cleared here rather than read, so the level text is shown.
  status_enabled = {};
  // An unknown kind has no row: its set reads no sprite and shows the placeholder.
  const bool known = is_egg() || (zl_kind >= 0 && creatures::zorletkind_has_stage(zl_kind, zl_stage, zl_version));
  zl_icon = icon_or_placeholder(
      known ? creatures::zorletkind_get_sprites(zl_kind, zl_stage, zl_version)[0] : creatures::kNoSprite);
  favourite = 0;
  bar_kind = 0;
  str_lv = level_text(zl_level);
  food_time = plat::datetime_now();
  if (is_egg()) {
    str_lv = "-";
    hatch_cost = 0;
    bar_kind = 1;
  }
}

void ZorletButton::apply_filter() {
  // Another team's members and empty places are not dimmed by a filter.
  if (zl_show_kind != 0 || isVoid == 1) return;
  const int z = static_cast<int>(zl_id);
  FilterSubject s;
  s.egg = is_egg();
  s.hours_fed = hours_since(food_time);
  s.hp_full = creatures::zorlet_get_stat(z, "HP") >= creatures::zorlet_get_stat(z, "maxHP");
  s.ap_full = creatures::zorlet_get_stat(z, "AP") >= creatures::zorlet_get_stat(z, "maxAP");
  for (size_t k = 0; k < s.status.size(); ++k) s.status[k] = status_enabled[k] == 1;
  // The dimming also blocks presses, since press_conditions() tests the same factor.
  if (zorlet_filter_dims(filter_kind, s)) alpha_factor = 0.5;
}

void ZorletButton::set_up_statuses() {
  // The list holds slot numbers, not flags: flags 0, 1, 0, 1 give the list 1, 3. The display
  // starts again at its first entry after each load.
  status_list.clear();
  status_shown = 0;
  for (int k = 0; k < kStatusSlots; ++k)
    if (status_enabled[static_cast<size_t>(k)] == 1) status_list.push_back(k);
  if (shows_status()) frame::set_alarm(id, kCycleAlarm, kCycleUnits, frame::kAlarmEventFamily, kCycleAlarm, "");
}

std::string ZorletButton::level_place_text() const {
  // While there is a status its short text takes the place of the level, as both are drawn at one
  // spot.
  if (!shows_status()) return str_lv;
  return frame::system_string_get(kStatusKeys[static_cast<size_t>(status_list[static_cast<size_t>(status_shown)])]);
}

// Targets, glows and the long bar's text from the shown values.
void ZorletButton::aim_bars() {
  // Only the targets of the bars in the current mode are set; the others keep what they had.
  switch (bar_kind) {
    case 1: {
      const double gems = gamedata::magmarocks_held();
      long_bar.target = status_bar_width(gems, hatch_cost, kLongSpan, kLongFull);
      long_text = std::to_string(static_cast<long long>(std::llround(hatch_cost)));
      // With a cost of 100 and 40 held, the text reads 100 in the error colour. Holding exactly
      // 100 leaves it white.
      long_text_color = hatch_cost > gems ? frame::state().palette.color_error : 0xFFFFFF;
      // The cost bar does not slide.
      long_bar.fill = long_bar.target;
      long_bar.glow = glows(long_bar.target, kLongFull);
      break;
    }
    case 2: {
      const double h = hours_since(food_time);
      long_bar.target = hunger_bar_fill(h);
      long_text = hunger_text(h);
      long_text_color = 0xFFFFFF;
      break;
    }
    default:
      // Mode 3 (full HP, AP not full) shows the stat bars too.
      hp_bar.target = status_bar_width(HP, maxHP, kHpSpan, kHpFull);
      ap_bar.target = status_bar_width(AP, maxAP, kApSpan, kApFull);
      break;
  }
}

void ZorletButton::set_bars() {
  aim_bars();
  // The pairs hold pointers, so the loop changes the tile's own bars and not copies.
  for (auto [bar, full] : {std::pair{&hp_bar, kHpFull}, std::pair{&ap_bar, kApFull}, std::pair{&long_bar, kLongFull}}) {
    bar->fill = bar->target;
    bar->glow = glows(bar->fill, full);
  }
}

void ZorletButton::refresh_step() {
  const double f = frame::state().sys_speed;
  bool moving = false;
  // The |= form calls slide_bar() for all three bars in each frame; a chain of || would hold the
  // later ones back until the first had stopped.
  moving |= slide_bar(hp_bar, kHpEnds, f);
  moving |= slide_bar(ap_bar, kApEnds, f);
  moving |= slide_bar(long_bar, kLongEnds, f);
  if (moving) return;
  // Aims once more before finishing, as the gems held or the hours since the meal may have changed
  // during the slide. It also gives the bars their resting glow.
  set_bars();
  refreshing_ = false;
  sync_done = 1;
}

// --- Press, hold and release -------------------------------------------------

bool ZorletButton::press_conditions() const {
  const frame::Owner* owner = frame::owner_of(myCTRL);
  if (!ready() || alpha_factor <= kPressGate || !owner || owner->ok != 1) return false;
  // The cast gives null for an owner of another type, which rules out the ordering case.
  const auto* chooser = dynamic_cast<const TileChooser*>(owner);
  const bool ordering_pick =
      chooser && chooser->acc_change == 1 && chooser->acc_remove == 0 && chooser->select_zorlet_ != -1;
  // An empty place can be pressed when it is the one to join, or while a chooser in its ordering
  // mode already has a creature picked as the one to move.
  return isVoid == 0 || sole_to_join == 1 || ordering_pick;
}

void ZorletButton::on_press() {
  const frame::Owner* owner = frame::owner_of(myCTRL);
  // The conditions come first because they also reject a missing owner, which the second test
  // reads.
  if (!press_conditions() || owner->moving != 0) return;
  // A tile that moves with a list ignores presses while the list still runs at twice the speed
  // factor or more.
  if (mover == 1 && std::fabs(frame::state().fact_move) >= 2 * frame::state().sys_speed) return;
  if (frame::message_box_exists() && MessageOwned != 1) return;
  // Has to be read before the next line, which gives every pressed tile the same frame.
  chosen_pressed = selind == 1 && button_frame() == kFramePressed;
  set_button_frame(kFramePressed);
  select = 1;
  current_in = 1;
  pressed_ = true;
}

void ZorletButton::on_global_hold() {
  if (!pressed_) return;
  current_in = point_inside(plat::rt().pointer_room_x(), plat::rt().pointer_room_y()) ? 1 : 0;
  // Leaving the tile shows it normal and coming back shows it pressed. A tile that was already
  // chosen keeps its frame, so only current_in tells where the pointer is.
  if (!chosen_pressed) set_button_frame(current_in == 1 ? kFramePressed : kFrameNormal);
}

void ZorletButton::on_global_release() {
  // Worked out before the flags are cleared. For a tile not chosen before, the pressed frame also
  // proves that the pointer was inside at the last hold.
  const bool acts = pressed_ && select == 1 && button_frame() == kFramePressed && press_conditions();
  const bool chosen = chosen_pressed, inside = current_in == 1;
  pressed_ = false;
  select = 0;
  current_in = 0;
  chosen_pressed = false;
  if (!acts) return;
  // The owner exists here, because press_conditions() was true.
  const bool dragging = frame::owner_of(myCTRL)->moving != 0;
  // A plain tile springs back and fires. With selind 1 a newly chosen tile keeps the pressed frame
  // and fires, a chosen one is switched off and fires if released inside, and a drag ends without
  // either.
  if (selind != 1) {
    set_button_frame(kFrameNormal);
  } else if (dragging) {
    return;
  } else if (chosen) {
    if (!inside) return;
    set_button_frame(kFrameNormal);
  }
  fire_tile(dragging);
}

void ZorletButton::fire_tile(bool dragging) {
  // The tile's id goes along with the command, so the owner can tell which tile sent it.
  frame::owner_of(myCTRL)->send_command(command(), id);
  frame::tap_notify();
  if (!dragging) frame::sfx_play(frame::kSfxSoftClick);
}

// A drag took the press over: an unchosen tile looks normal again.
void ZorletButton::on_deselect() {
  // The frame is judged before the flags are cleared, since it depends on both of them.
  if (pressed_ && !chosen_pressed) set_button_frame(kFrameNormal);
  pressed_ = false;
  chosen_pressed = false;
}

// --- Drawing -------------------------------------------------------------------

void ZorletButton::on_draw_gui() {
  const double a = drawn_alpha();
  if (a <= 0) return;
  const double x = gui_x + gui_x_diff, y = gui_y;
  const plat::Sprite* frame_image = plat::sprite("spr_tile_frame");
  // An empty place has no loaded values, so it draws its frame and perhaps the joining icon, and
  // leaves before the contents.
  if (isVoid == 1) {
    plat::draw::sprite(frame_image, button_frame() == kFramePressed ? kFramePressed : kFrameEmpty, x, y, 0.5, 0.5, 0,
                       0xFFFFFF, a);
    if (sole_to_join == 1)
      plat::draw::sprite(plat::sprite("spr_empty_slot_icon"), 0, x, y, kPlusScale, kPlusScale, 0, 0xFFFFFF, a);
    return;
  }
  plat::draw::sprite(frame_image, button_frame(), x, y, 0.5, 0.5, 0, 0xFFFFFF, a);
  draw_contents(x, y, a);
}

void ZorletButton::draw_contents(double x, double y, double a) const {
  plat::draw::sprite(zl_icon, 0, x + kIconX, y, kIconScale, kIconScale, 0, 0xFFFFFF, a);
  frame::draw_set_alpha(a);
  use_name_font();
  frame::draw_onbar(x + kNameX, y + kTextY, zl_name);
  if (favourite == 1) {
    // Right after the name: the star's own left edge a small gap past it.
    const plat::Sprite* star = plat::sprite("spr_icon_favourite");
    const double half = star ? star->width * kStarScale / 2 : 0;
    // Text is drawn at half its full width: a width of 120 ends 60 past the name's start, at x -
    // 40, and the star's left edge follows at x - 37.
    const double name_end = x + kNameX + frame::text_width_full(zl_name) / 2;
    plat::draw::sprite(star, 0, name_end + kStarGap + half, y + kStarY, kStarScale, kStarScale, 0, 0xFFFFFF, a);
  }
  switch (bar_kind) {
    case 1: draw_long_bar(x, y, a, "spr_icon_magmagem"); break;
    case 2: draw_long_bar(x, y, a, "spr_icon_hunger"); break;
    // Modes 0 and 3 both come here, in step with the default case of aim_bars().
    default: draw_stat_bars(x, y, a); break;
  }
  // Puts the shared text alpha back to opaque, so this tile's fade does not carry over to later
  // text.
  frame::draw_set_alpha(1);
}

void ZorletButton::draw_stat_bars(double x, double y, double a) const {
  const auto& pal = frame::state().palette;
  frame::draw_set_halign(plat::HAlign::Right);
  // The colour follows the same test as the text: a status in the error colour, a level in orange.
  frame::draw_onbar_color(x + kLevelX, y + kTextY, level_place_text(), shows_status() ? pal.color_error : pal.color_orange);
  frame::draw_set_halign(plat::HAlign::Left);
  plat::draw::sprite(plat::sprite("spr_tile_bar_back"), 0, x + kBarsX, y + kBarsY, 0.5, 0.5, 0, 0xFFFFFF, a);
  struct Drawn {
    const char* image;
    const Bar& bar;
    double left;
  };
  for (const Drawn& d : {Drawn{"spr_tile_bar_hp", hp_bar, kBarX}, Drawn{"spr_tile_bar_ap", ap_bar, kApBarX}}) {
    if (d.bar.fill <= 0) continue;
    const double bx = x + d.left, by = y + kBarY;
    // The fill counts image pixels at half size. A full HP bar of 338 covers 169 units, from x -
    // 97 to x + 72, and the AP bar starts 7 units further on.
    plat::draw::sprite_part(plat::sprite(d.image), 0, 0, 0, d.bar.fill, 8, bx, by, 0.5, 0.5, 0xFFFFFF, a);
    if (d.bar.glow) plat::draw::sprite(plat::sprite("spr_glint"), 0, bx + d.bar.fill / 2, by + 2, 0.5, 0.5, 0, 0xFFFFFF, a);
  }
}

void ZorletButton::draw_long_bar(double x, double y, double a, const char* icon) const {
  frame::draw_set_halign(plat::HAlign::Right);
  frame::draw_onbar_color(x + kLevelX, y + kTextY, long_text, long_text_color);
  frame::draw_set_halign(plat::HAlign::Left);
  const double w = frame::text_width_full(long_text) / 2;
  // The text ends at x + 140 and is w wide, so the icon's place moves left as the text grows: for
  // w = 20 it is x + 108.
  plat::draw::sprite(plat::sprite(icon), 0, x + kLevelX - w - kSideIconGap, y + kTextY + kSideIconGap, kSideIconScale,
                     kSideIconScale, 0, 0xFFFFFF, a);
  plat::draw::sprite(plat::sprite("spr_tile_bar_back"), 0, x + kBarsX, y + kBarsY, 0.5, 0.5, 0, 0xFFFFFF, a);
  // The backing is already drawn, so an empty bar still shows its outline without a fill or glint.
  if (long_bar.fill <= 0) return;
  const double bx = x + kBarX, by = y + kBarY;
  plat::draw::sprite_part(plat::sprite("spr_tile_bar_long"), 0, 0, 0, long_bar.fill, 8, bx, by, 0.5, 0.5, 0xFFFFFF, a);
  if (long_bar.glow) plat::draw::sprite(plat::sprite("spr_glint"), 0, bx + long_bar.fill / 2, by + 2, 0.5, 0.5, 0, 0xFFFFFF, a);
}

}  // namespace creature_screens
