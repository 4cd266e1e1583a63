/*
 * Shows queued notification records one at a time as a panel that slides and fades.
 * notification_popup_step takes the head off the queue, and a table keyed by kind supplies its
 * title, sub-text and pictures. The pop-up object then runs through fading in, holding and fading
 * out, and its end calls the step again, which forms the chain. During a battle, or when a room
 * ends with records still waiting, required_notif_display is set so that the rest can be shown
 * later. Owed badges are paid when a pop-up ends and when the queue is dropped.
 */
#include "online/popups.h"

#include <algorithm>
#include <cmath>

#include "frame/asset_registry.h"
#include "frame/boton.h"
#include "frame/fonts.h"
#include "frame/keyed_map.h"
#include "frame/music.h"
#include "frame/resizer.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_text.h"
#include "gamedata/date_events.h"
#include "gamedata/home_styles.h"
#include "online/notification_records.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/draw.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"
#include "startup/state.h"

namespace online {

namespace {

constexpr int kSfxNotification = 42;
constexpr const char* kPanel = "spr_popup_panel";
constexpr const char* kAvatarStrip = "spr_avatar_icons";
constexpr const char* kDefaultIcon = "spr_icon_zorlets";
// The one title shown as it stands in every language.
constexpr const char* kHomeLikeTitle = "¡Tu refugio mola!";
constexpr double kPanelScale = 0.5;
constexpr double kSlideShare = 0.15;  // of the panel's full-size width
constexpr double kTextWidth = 190;
constexpr double kAvatarScale = 0.75 * kPanelScale;
constexpr double kDepth = -20000;

// How the sub-text of a kind is made.
enum class SubText { Key, RivalName, Area, HomeStyle, Festival };

struct KindLook {
  int kind;
  const char* title;  // a text key, or the fixed title of kind 1
  const char* sub;    // a text key (unused for home styles and festivals)
  SubText sub_text;
  const char* icon;   // nullptr: the festival's own picture
  bool avatar;
};

constexpr KindLook kLooks[] = {
    {kKindLike, "s_new_like", "s_by_resc", SubText::RivalName, "spr_icon_like", true},
    {kKindHomeLike, kHomeLikeTitle, "s_to_resc", SubText::RivalName, kDefaultIcon, true},
    {kKindBattleLost, "s_sobattle_lose", "s_against_resc", SubText::RivalName, "spr_icon_defeat", true},
    {kKindBattleWon, "s_sobattle_win", "s_against_resc", SubText::RivalName, "spr_icon_victory", true},
    {kKindRematchLost, "s_sorematch_lose", "s_against_resc", SubText::RivalName, "spr_icon_defeat", true},
    {kKindRematchWon, "s_sorematch_win", "s_against_resc", SubText::RivalName, "spr_icon_victory", true},
    {kKindAreaUnlocked, "s_unlocked_area", "s_in_area", SubText::Area, "spr_icon_area", false},
    {kKindHomeStyle, "s_new_shelter_unlocked", "", SubText::HomeStyle, "spr_icon_home_style", false},
    {kKindFestivalNew, "s_event_new", "", SubText::Festival, nullptr, false},
    {kKindFestivalEnd, "s_event_end", "", SubText::Festival, nullptr, false},
    {kKindFestivalResults, "s_event_results_not", "", SubText::Festival, nullptr, false},
    {kKindNews, "s_new_message", "s_rescuer_center", SubText::Key, "spr_icon_news", false},
};
constexpr KindLook kGenericLook{0, "s_new_notification", "s_new_notification_sub", SubText::Key, "spr_icon_generic",
                                false};

// Kinds without a row get the generic look. The reference stays valid because both the table and
// the fallback are constants of static lifetime.
const KindLook& look_of_kind(int kind) {
  for (const KindLook& l : kLooks)
    if (l.kind == kind) return l;
  return kGenericLook;
}

int field_int(int record, const char* suffix, int def) {
  return frame::zl_map_find_whole(startup::state().notification_map, notification_key(record, suffix), def);
}

std::string field_text(int record, const char* suffix, const char* def) {
  return frame::zl_map_find(startup::state().notification_map, notification_key(record, suffix), plat::Value(def))
      .str();
}

// Festival texts take two lookups: the notification record gives the festival's number, and that
// number heads the key in the festival map. A record with "_event_id" 7 reads "7_title". A record
// without one asks for "-1_title", and the caller's default serves if that key is absent.
std::string festival_key(int record, const char* suffix) {
  return std::to_string(field_int(record, "_event_id", -1)) + suffix;
}

std::string festival_field(int record, const char* suffix, const char* def) {
  return frame::zl_map_find(frame::state().festival_map, festival_key(record, suffix), plat::Value(def)).str();
}

std::string sub_text(const KindLook& l, int record) {
  switch (l.sub_text) {
    case SubText::Key: return frame::system_string_get(l.sub);
    case SubText::RivalName:
      return frame::replace_all(frame::system_string_get(l.sub), "%RESCUERNAME%",
                                field_text(record, "_rival_name", "????"));
    case SubText::Area:
      // The area's name is itself a text key built from the number: world 3 reads "world_name_3",
      // and the result replaces %AREA% in the sentence.
      return frame::replace_all(frame::system_string_get(l.sub), "%AREA%",
                                frame::system_string_get("world_name_" +
                                                         std::to_string(field_int(record, "_world_id", 0))));
    case SubText::HomeStyle: return gamedata::refuge_style_get_name(field_int(record, "_shelter_id", 0));
    case SubText::Festival: return festival_field(record, "_title", "????");
  }
  return {};
}

}  // namespace

PopupLook popup_look(int record) {
  const KindLook& l = look_of_kind(notification_kind(record));
  PopupLook out;
  // Pointers are compared here, not texts. The table row holds kHomeLikeTitle itself; a second
  // literal with the same words need not compare equal and would be looked up as a text key.
  out.title = l.title == kHomeLikeTitle ? std::string(kHomeLikeTitle) : frame::system_string_get(l.title);
  out.sub = sub_text(l, record);
  if (l.icon) {
    out.icon = l.icon;
  } else {
    out.icon_number =
        gamedata::get_festival_icon(frame::zl_map_find_whole(frame::state().festival_map, festival_key(record, "_icon"), 0));
  }
  // The clamp matters at both ends: show takes a negative avatar to mean none, and a number above
  // kAvatarLast would ask for a frame beyond the last avatar.
  if (l.avatar) out.avatar = std::clamp(field_int(record, "_rival_avatar", 0), 0, kAvatarLast);
  return out;
}

bool popup_on_screen() { return plat::Runtime::has_current() && plat::rt().any<objNotification>(); }

// Starts at most one pop-up per call. Without a queue, a waiting record or a running runtime it
// does nothing, so callers need not test first.
void notification_popup_step() {
  startup::State& s = startup::state();
  plat::ValueList* queue = plat::list_get(s.notification_list);
  if (!queue || queue->size() == 0 || !plat::Runtime::has_current()) return;
  plat::Runtime& rt = plat::rt();
  // The battle room shows no pop-ups. The queue is left untouched and the flag records that a
  // pop-up is owed.
  if (rt.room_name() == startup::kRoomBattle) {
    frame::state().required_notif_display = 1;
    return;
  }
  const int head = static_cast<int>(queue->at(0).number());
  frame::state().required_notif_display = 0;
  // Negative kinds are the ones the game raises itself, and they are shown even when
  // config_notifications is not 1.
  if (s.config_notifications == 1 || notification_kind(head) < 0) {
    // The record leaves the queue before its pop-up exists, so a later step cannot show it twice.
    // head is a copy and still names the record for popup_look.
    queue->erase(0);
    objNotification* p = rt.create<objNotification>(0, 0);
    p->show(popup_look(head));
    return;
  }
  // Silenced: the server kind at the head goes, and everything behind it.
  queue->clear();
  // No pop-up follows whose end would pay the badges, so they are paid here.
  pay_owed_badges();
}

// --- The pop-up ----------------------------------------------------------------

void objNotification::on_create() {
  depth = kDepth;
  image_speed = 0;
  sprite_index = plat::sprite(kPanel);
  const double full_width = sprite_index ? sprite_index->width : 0;
  // The panel starts this far to the side and slides to 0: a sprite 600 wide gives 90. slide_start
  // keeps the full distance, because both fades take their speed from it.
  slide = slide_start = kSlideShare * full_width;
  opacity = 0;
  y_offset = startup::state().notif_space_y;
  gui_x = plat::rt().gui_width() - kRightInset;
  icon = plat::sprite(kDefaultIcon);
  avatar = plat::sprite(kAvatarStrip);
  avatar_frame = 0;
  // Placed at once, so the position is right before the first step has run.
  place_hit_area();
  frame::sfx_play(kSfxNotification);
}

// Replaces the default pictures set in on_create. An empty icon name means the picture is chosen
// by icon_number, as for festivals.
void objNotification::show(const PopupLook& look) {
  title = look.title;
  sub = look.sub;
  icon_scale = kIconScale;
  icon = look.icon.empty() ? frame::sprite_by_number(look.icon_number) : plat::sprite(look.icon);
  avatar = look.avatar >= 0 ? plat::sprite(kAvatarStrip) : nullptr;
  avatar_frame = std::max(0, look.avatar);
}

// The phases advance by sys_speed, so their lengths are in speed units, not frames. The hit area
// is placed last because the phase and the easing may both have moved the panel.
void objNotification::on_step() {
  const double f = frame::state().sys_speed;
  switch (phase_) {
    case Phase::FadingIn: fade_in_step(f); break;
    case Phase::Holding: hold_step(f); break;
    case Phase::FadingOut: fade_out_step(f); break;
  }
  follow_space();
  place_hit_area();
}

// Opacity and slide run in step: each unit adds 1/kFadeInUnits of opacity and takes off the same
// share of the distance, so the panel is at rest just as it becomes opaque.
void objNotification::fade_in_step(double f) {
  opacity += f / kFadeInUnits;
  slide -= slide_start / kFadeInUnits * f;
  // A hair of rounding must not cost a whole extra frame.
  if (opacity >= 1 - 1e-9) {
    opacity = 1;
    slide = 0;
    phase_ = Phase::Holding;
  }
}

void objNotification::hold_step(double f) {
  hold -= f;
  if (hold < 0) start_fade_out();
}

void objNotification::fade_out_step(double f) {
  opacity -= f / kFadeOutUnits;
  // Moves back out by a tenth of the starting distance per unit: with 90 that is 9 per unit,
  // whatever kFadeOutUnits is.
  slide += 2 * slide_start / 20 * f;
  if (opacity <= 1e-9) finish();
}

// Reached by time running out or by a tap. Disarming drops a press still held when the time ends,
// so its release does not restart the fade or play the click.
void objNotification::start_fade_out() {
  phase_ = Phase::FadingOut;
  armed_ = false;
  image_index = 0;
}

// Stepping the queue from here keeps the chain going; the badges are paid whether or not another
// pop-up followed.
void objNotification::finish() {
  plat::rt().destroy(this);
  notification_popup_step();
  pay_owed_badges();
}

void objNotification::on_room_end() {
  // The pop-up ends with its room; what waits behind it is shown by the
  // next room's status bar, as after a battle, so the queue never stalls.
  const plat::ValueList* queue = plat::list_get(startup::state().notification_list);
  if (queue && queue->size() > 0) frame::state().required_notif_display = 1;
  pay_owed_badges();
}

void objNotification::follow_space() {
  const double target = startup::state().notif_space_y;
  if (y_offset == target) return;
  // Closes a fifth of the gap per step, so 10 becomes 8 and then 6.4. That alone would only creep
  // towards the target, so the next line snaps once less than half a unit is left.
  y_offset += (target - y_offset) * 0.2;
  if (std::fabs(target - y_offset) < 0.5) y_offset = target;
}

void objNotification::place_hit_area() { camera_twin_update(frame::camera_frame()); }

// Converts the GUI position into room coordinates, since the pointer is tested in the room while
// the panel is drawn on the GUI. With view_x 100, gui_x plus slide 300 and a ratio of 0.5, x is
// 250. The sums must match those in on_draw_gui, or taps would miss the visible panel.
void objNotification::camera_twin_update(const frame::CameraFrame& cam) {
  x = cam.view_x + (gui_x + slide) * cam.gui_ratio;
  y = cam.view_y + (gui_y + y_offset) * cam.gui_ratio;
  image_xscale = image_yscale = kPanelScale * cam.gui_ratio;
}

// A press only arms the pop-up and shows its pressed frame; the action waits for the release.
void objNotification::on_press() {
  if (!takes_taps()) return;
  armed_ = true;
  image_index = 1;
}

void objNotification::on_global_hold() {
  if (!armed_) return;
  plat::Runtime& rt = plat::rt();
  // Leaving the panel shows the normal frame but keeps it armed, so sliding back in presses it
  // again.
  image_index = point_inside(rt.pointer_room_x(), rt.pointer_room_y()) ? 1 : 0;
}

void objNotification::on_global_release() {
  if (!armed_) return;
  // Disarmed before the position test, so a release outside the panel simply cancels the press.
  armed_ = false;
  image_index = 0;
  plat::Runtime& rt = plat::rt();
  if (!point_inside(rt.pointer_room_x(), rt.pointer_room_y())) return;
  // A tap skips whatever hold time is left. The next record still comes through finish, once the
  // fade is done.
  start_fade_out();
  frame::tap_notify();
  frame::sfx_play(frame::kSfxButtonClick);
}

void objNotification::on_draw_gui() {
  const double px = gui_x + slide, py = gui_y + y_offset;
  plat::draw::sprite(sprite_index, image_index, px, py, kPanelScale, kPanelScale, 0, 0xFFFFFF, opacity);
  // Contents are laid out from the panel's left edge, half its drawn width from the centre. A
  // sprite 620 wide gives 620 * 0.5 / 2 = 155, the same as the fallback used without a sprite.
  const double left = px - (sprite_index ? sprite_index->width * kPanelScale / 2 : 155);
  const double drawn = icon_scale * 0.85;
  double text_x = left + 60;
  plat::draw::sprite(icon, 0, left + 30, py, drawn, drawn, 0, 0xFFFFFF, opacity);
  if (avatar) {
    // Smoothing is switched off for the avatar alone and then put back as found, since the setting
    // is shared with whatever is drawn next.
    const bool smooth = plat::draw::interpolation();
    plat::draw::set_interpolation(false);
    plat::draw::sprite(avatar, avatar_frame, left + 72, py, kAvatarScale, kAvatarScale, 0, 0xFFFFFF, opacity);
    plat::draw::set_interpolation(smooth);
    // The avatar pushes the text 40 units to the right, from left + 60 to left + 100.
    text_x = left + 100;
  }
  frame::draw_set_alpha(opacity);
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_set_valign(plat::VAlign::Middle);
  frame::draw_set_font(frame::font_of(frame::FontRole::Button));
  frame::draw_onbar_adjust(text_x, py - 9, title, kTextWidth);
  frame::draw_set_font(frame::font_of(frame::FontRole::Small));
  frame::draw_onbar_adjust_color(text_x, py + 11, sub, kTextWidth, frame::state().palette.color_orange);
  // Alignment and alpha are shared drawing state; left as they are, later text would come out
  // vertically centred and as faint as this pop-up.
  frame::draw_set_valign(plat::VAlign::Top);
  frame::draw_set_alpha(1);
}

}  // namespace online
