/*
 * Runs the camera, the top bar and the regular tick of a room. The free functions at the end find
 * the room's bar and change only its target or title; camera_step then moves the view towards that
 * target each step, so their effect shows over the following frames. The tick re-arms its own soft
 * alarm, refreshes the texts and calls the server hooks, while the shake is a chain of built-in
 * alarms that shifts shake_x, which camera_step adds to the target. Hooks may be unset and are
 * tested before each call.
 */
#include "frame/obj_menu_bar.h"

#include <algorithm>
#include <cmath>

#include "frame/boton.h"
#include "frame/camera_twin.h"
#include "frame/fonts.h"
#include "frame/hooks.h"
#include "frame/keyed_map.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/resizer.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_sprites.h"
#include "frame/ui_text.h"
#include "frame/zl_board.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/containers.h"
#include "platform/datetime.h"
#include "platform/device.h"
#include "platform/draw.h"
#include "platform/rounding.h"
#include "platform/runtime.h"

namespace frame {

namespace {

constexpr int kTickAlarm = 0;
constexpr double kTickUnits = 60;
constexpr int kShakeBack = 9, kShakeRight = 10, kShakeLeft = 11;
constexpr double kFollowLift = 18;  // the walker is followed above its feet
constexpr int kFeedbackShake = 28;
constexpr const char* kHomeRoom = "rm_Refuge";

// Halves go to the even neighbour, so 2.5 is shown as 2 and 3.5 as 4.
std::string number_text(double v) { return plat::Value(plat::round_half_even(v)).str(); }

// Leaves the UI font selected, since the width has to be measured in the font the bar is drawn
// with.
double half_width(const std::string& text) {
  draw_set_font(font_of(FontRole::Ui));
  return text_width_full(text) * 0.5;
}


template <class F>
void call(const F& f) {
  if (f) f();
}

}  // namespace

bool is_offline_room(const std::string& room) {
  return room == "rmInit" || room == "rm_Warnings" || room == "rm_FirstTime";
}

// Moves the change of day to 6 in the morning: 05:30 still counts as 23:30 of the day before.
double zl_current_time_normalyzed() { return plat::datetime_inc_hour(plat::datetime_local_now(), -6); }

objMenuBar* menu_bar() { return plat::Runtime::has_current() ? plat::rt().first<objMenuBar>() : nullptr; }

// --- Creation and the tick ------------------------------------------------------

void objMenuBar::on_create() {
  auto& st = state();
  str_rescuer = st.rescuer;
  followObject = plat::kNoone;
  // The end time is stored under the festival's number, for example "3_time_end" for festival 3;
  // without a running festival it is 0.
  st.current_dateevent_date_end =
      st.current_dateevent >= 0
          ? zl_map_find(st.festival_map, std::to_string(st.current_dateevent) + "_time_end", plat::Value(0)).real()
          : 0;
  set_alarm(id, kTickAlarm, kTickUnits, kAlarmEventFamily, kTickAlarm, "");
  shake_x = 0;
  current_shakes = n_shakes = 0;
  str_intertime = ":";
  set_clock_texts();
  refresh();
  auto& r = plat::rt();
  const double vw = r.view().w;
  camara_start = vw / 2;
  // Elsewhere half the view's width puts the view at the room's left edge; the home room opens on
  // a fixed point further in.
  if (r.room_name() == kHomeRoom) camara_start = vw < 360 ? 350 : 365;
  centro_camara = previa_camara = camara_start;
  centro_camara_v = plat::round_half_even(r.room_height() / 2.0);
  rx_camera = r.view().x;
  rv_camera = r.view().y;
  set_steps_from_render_height(r.surface_height());
  gui_ratio_ = 240.0 / r.gui_height();
  gui_ratio_inverted_ = r.gui_height() / 240.0;
  // Makes the first camera_step jump to the start position instead of gliding there.
  instant_camera = 1;
  if (!is_offline_room(r.room_name())) poll_on_entry();
  if (st.required_notif_display == 1) call(hooks().show_notification);
}

void objMenuBar::set_steps_from_render_height(int render_height) {
  // Render pixels per view unit, for a view 240 units high: a height of 720 gives 3 pixels per
  // unit, and the inverse makes one pixel a third of a unit.
  camera_steps_ = render_height / 240.0;
  camera_steps_inverted_ = 240.0 / render_height;
}

void objMenuBar::poll_on_entry() {
  call(hooks().nexus_new_rescuer);
  if (hooks().nexus_update_rescuer) hooks().nexus_update_rescuer(false);
  call(hooks().nexus_get_notifications);
}

void objMenuBar::set_clock_texts() {
  const double now = plat::datetime_local_now();
  str_time = {bidigit(plat::datetime_hour(now)), bidigit(plat::datetime_minute(now))};
}

void objMenuBar::on_alarm(int timer) {
  if (timer == kTickAlarm) tick();
  else if (timer == kShakeRight) shake_right();
  else if (timer == kShakeLeft) shake_left();
  else if (timer == kShakeBack) shake_back();
}

void objMenuBar::tick() {
  auto& st = state();
  set_alarm(id, kTickAlarm, kTickUnits, kAlarmEventFamily, kTickAlarm, "");  // first: a slow tick never delays the next
  str_intertime = str_intertime == ":" ? " " : ":";
  set_clock_texts();
  refresh();
  // Each tick counts as one second of play; the 3600th sets the seconds back to 0 and adds an
  // hour.
  if (++st.game_playtime_secs >= 3600) {
    st.game_playtime_secs = 0;
    ++st.game_playtime_hours;
  }
  if (!is_offline_room(plat::rt().room_name())) {
    auto& h = hooks();
    call(h.nexus_get_notifications);
    call(h.nexus_get_festivals);
    if (h.nexus_update_festival_score) h.nexus_update_festival_score(st.current_dateevent, false);
    const plat::ValueList* results = plat::list_get(st.festival_results_list);
    // One result is asked for per tick, the first in the list; an absent or empty list asks for
    // nothing.
    if (results && results->size() > 0 && h.nexus_get_festival_result)
      h.nexus_get_festival_result(static_cast<int>(results->at(0).real()));
  }
  end_festival_if_over();
}

void objMenuBar::end_festival_if_over() {
  auto& st = state();
  if (st.current_dateevent < 0 || !(st.current_dateevent_date_end < plat::datetime_utc_now())) return;
  auto& h = hooks();
  if (h.nexus_update_festival_score) h.nexus_update_festival_score(st.current_dateevent, true);
  if (h.notification_festival_end) h.notification_festival_end(st.current_dateevent);
  call(h.end_festival_coins);
  // Cleared last, because the hooks above still need the festival's number; from then on the early
  // return keeps the ending from running again.
  st.current_dateevent = -1;
}

void objMenuBar::refresh() {
  auto& st = state();
  // Without a currencies hook the counts are those of a default Currencies.
  const Hooks::Currencies c = hooks().currencies ? hooks().currencies() : Hooks::Currencies{};
  str_coins = number_text(c.coins);
  str_chroma = number_text(c.chromacrystals);
  str_magmarocks = number_text(c.magmarocks);
  if (st.current_dateevent >= 0) {
    str_event = number_text(
        zl_map_find_int(st.festival_map, std::to_string(st.current_dateevent) + "_points", 0));
    show_event = 1;
  } else {
    str_event.clear();
    show_event = 0;
  }
  // These are half widths, and on_draw_gui spaces the icons by them, so a changed title or count
  // needs a refresh before it is drawn.
  w_name = half_width(str_rescuer);
  w_money = half_width(str_coins);
  w_chroma = half_width(str_chroma);
  w_rock = half_width(str_magmarocks);
}

void objMenuBar::on_user_event(int n) {
  if (n == 15) refresh();
  if (n == 14) call(hooks().show_notification);
}

void objMenuBar::on_async(const plat::AsyncEvent& ev) {
  if (ev.kind == plat::AsyncEvent::Kind::Http && hooks().status_bar_web_answer) hooks().status_bar_web_answer(ev);
}

// --- Camera ------------------------------------------------------------------------

double objMenuBar::clamp_x(double x) const {
  const auto& r = plat::rt();
  const double half = r.view().w / 2;
  // With a view 400 wide in a room of 1000, the centre stays within 200 and 800, so the view never
  // shows past either edge.
  return std::min(r.room_width() - half, std::max(x, half));
}

double objMenuBar::view_centre_x() const { return plat::rt().view().x + plat::rt().view().w / 2; }

void objMenuBar::camera_step() {
  auto& r = plat::rt();
  auto& v = r.view();
  plat::Instance* followed = nullptr;
  // A followed kind takes precedence over a followed instance. When the target is gone the
  // following ends, and the camera stays with the last centre it was given.
  if (follow_kind) {
    followed = follow_kind();
    if (!followed) follow_kind = nullptr;
  } else if (followObject != plat::kNoone) {
    followed = r.find(followObject);
    if (!followed) followObject = plat::kNoone;
  }
  if (followed) {
    double fx = followed->x, fy = followed->y;
    if (const auto* focus = dynamic_cast<const CameraFocus*>(followed)) focus->camera_focus(fx, fy);
    centro_camara = clamp_x(fx);
    centro_camara_v = std::min(r.room_height() - v.h / 2, std::max(fy, v.h / 2));
  }
  const double f = state().sys_speed;
  bool moved = false;
  // The shake is added after clamping, so a swing can carry the view past the room's edge.
  const double gap_x = centro_camara + shake_x - (rx_camera + v.w / 2);
  // Gaps smaller than one render pixel are ignored, which lets the easing come to rest.
  if (std::fabs(gap_x) >= camera_steps_inverted_) {
    // Covers a fifth of the gap per step at speed factor 1: a gap of 100 moves 20, the next one of
    // 80 moves 16. The unrounded position is kept in rx_camera and only v.x is snapped to pixels,
    // so small moves are not lost to rounding.
    rx_camera = instant_camera ? centro_camara + shake_x - v.w / 2 : rx_camera + gap_x * 0.2 * f;
    v.x = plat::round_half_even(rx_camera * camera_steps_) * camera_steps_inverted_;
    moved = true;
  }
  const double gap_y = centro_camara_v - (rv_camera + v.h / 2);
  if (std::fabs(gap_y) >= camera_steps_inverted_) {
    rv_camera = instant_camera ? centro_camara_v - v.h / 2 : rv_camera + gap_y * 0.2 * f;
    v.y = plat::round_half_even(rv_camera * camera_steps_) * camera_steps_inverted_;
    moved = true;
  }
  if (moved) camera_update_buttons();
  // Cleared even when nothing moved, so an instant move has to be requested before the step that
  // should use it.
  instant_camera = 0;
}

void objMenuBar::on_step() {
  camera_step();
  if (plat::rt().input().key_pressed(plat::Key::Space)) show_debug_ds();
}

// --- Shake ---------------------------------------------------------------------------

void objMenuBar::shake(int n) {
  current_shakes = 0;
  n_shakes = n;
  // Cancels the other two phases so that a shake started during another does not run two chains at
  // once. The swing goes on from the current shake_x.
  alarm[kShakeBack] = -1;
  alarm[kShakeLeft] = -1;
  alarm[kShakeRight] = 1;
  plat::vfx_start(kFeedbackShake);
}

void objMenuBar::shake_right() {
  const double f = state().sys_speed;
  // At speed factor 1 the offset goes 0, 5, 10 and the angle 0, 1, 2; the left phase then takes
  // them to -10 and -2, and the back phase returns both to 0.
  if (shake_x < 10) {
    shake_x += 5 * f;
    plat::rt().view().angle += f;
    alarm[kShakeRight] = 1;
  } else {
    alarm[kShakeLeft] = 1;
  }
}

void objMenuBar::shake_left() {
  const double f = state().sys_speed;
  if (shake_x > -10) {
    shake_x -= 5 * f;
    plat::rt().view().angle -= f;
    alarm[kShakeLeft] = 1;
  } else {
    alarm[kShakeBack] = 1;
  }
}

void objMenuBar::shake_back() {
  const double f = state().sys_speed;
  auto& v = plat::rt().view();
  if (shake_x < 0) {
    // Capped at 0 so that a large speed factor cannot carry the view past its rest position.
    shake_x = std::min(0.0, shake_x + 5 * f);
    v.angle = std::min(0.0, v.angle + f);
    alarm[kShakeBack] = 1;
  } else {
    shake_rest();
  }
}

void objMenuBar::shake_rest() {
  auto& v = plat::rt().view();
  v.h = 240;
  v.w = 240 * display_aspect();
  shake_x = 0;
  v.angle = 0;
  // Counts finished swings: with n_shakes at 2, the first end gives 1 and starts another, the
  // second gives 2 and stops. A request for 0 still makes one swing.
  if (++current_shakes < n_shakes) {
    shake_right();
    return;
  }
  plat::vfx_stop_all();
  const std::string rumble = audio_asset(kTrackRumble);
  if (plat::audio().is_sound_playing(rumble)) {
    plat::audio().stop_sound(rumble);
    // Forgets the rumble as the wanted track, since bgm_play would otherwise ignore the next
    // request for it. Another track asked for meanwhile is left alone.
    if (state().bgm_index == kTrackRumble) state().bgm_index = -1;
  }
}

// --- Input and drawing -------------------------------------------------------------

void objMenuBar::on_global_press() {
  if (!name_keyboard_open()) sfx_play(kSfxTapClick);
}

void objMenuBar::on_global_release() {
  auto& r = plat::rt();
  if (!r.all_at_point<Boton>(r.pointer_room_x(), r.pointer_room_y()).empty()) tap_notify();
}

void objMenuBar::on_draw_gui() {
  const auto& r = plat::rt();
  const double W = r.gui_width();
  const plat::Sprite* strip_a = plat::sprite(ui_sprites::kBarStripA);
  const plat::Sprite* strip_b = plat::sprite(ui_sprites::kBarStripB);
  plat::draw::sprite(strip_a, 0, W, 0, 0.5, 0.5);
  plat::draw::sprite(strip_b, 0, W - 480, 0, 0.5, 0.5);
  draw_set_font(font_of(FontRole::Ui));
  draw_set_alpha(1);
  draw_set_halign(plat::HAlign::Right);
  // Hours end at a fixed point and minutes begin at one, so the blinking colon does not shift the
  // digits.
  draw_onbar(W - 40, 6, str_time[0]);
  draw_set_halign(plat::HAlign::Center);
  draw_onbar(W - 35, 4, str_intertime);
  draw_set_halign(plat::HAlign::Left);
  draw_onbar(W - 30, 6, str_time[1]);
  draw_onbar(10, 6, str_rescuer);
  const struct {
    const char* icon;
    const std::string* text;
    double width;
  } groups[] = {{ui_sprites::kIconCoins, &str_coins, w_money},
                {ui_sprites::kIconChroma, &str_chroma, w_chroma},
                {ui_sprites::kIconMagma, &str_magmarocks, w_rock},
                {ui_sprites::kIconFestival, &str_event, 0}};
  double before = 0;
  const int shown = show_event == 1 ? 4 : 3;
  for (int k = 1; k <= shown; ++k) {
    const auto& g = groups[k - 1];
    // Each icon moves right by the half widths of the title and the counts before it. With w_name
    // 30 and w_money 12, the first sits at 78 and the second at 138. The festival group comes
    // last, so leaving it out moves nothing.
    const double gx = 48.0 * k + w_name + before;
    plat::draw::sprite(plat::sprite(g.icon), 0, gx, 10, 0.5, 0.5);
    draw_onbar(gx + 18, 6, *g.text);
    before += g.width;
  }
}

// --- Operations -------------------------------------------------------------------------

void set_camera(double dx) {
  objMenuBar* b = menu_bar();
  if (!b) return;
  b->followObject = plat::kNoone;
  b->follow_kind = nullptr;
  b->previa_camara = b->view_centre_x();
  // dx is added to the target, not to the current view, so two quick calls with 50 move it by 100.
  // The sum is snapped to whole render pixels before clamping.
  const double snapped = plat::round_half_even((b->centro_camara + dx) * b->camera_steps_) / b->camera_steps_;
  b->centro_camara = b->clamp_x(snapped);
}

void set_camera_abs(double x) {
  objMenuBar* b = menu_bar();
  if (!b) return;
  b->followObject = plat::kNoone;
  b->follow_kind = nullptr;
  b->previa_camara = b->view_centre_x();
  b->centro_camara = b->clamp_x(x);
}

void set_camera_range(double x, double margin) {
  objMenuBar* b = menu_bar();
  if (!b) return;
  b->followObject = plat::kNoone;
  b->follow_kind = nullptr;
  const double centre = b->view_centre_x();
  b->previa_camara = centre;
  const double range = plat::round_half_even(std::fabs(plat::rt().view().w / 2 - margin));
  // Moves just far enough to bring x inside the margin. With a view of 400 and a margin of 50 the
  // range is 150: from centre 300, x = 500 gives 350, while x = 400 leaves the target as it was.
  if (std::fabs(x - centre) > range) b->centro_camara = x - range * (x > centre ? 1 : -1);
  b->centro_camara = b->clamp_x(b->centro_camara);
}

void set_camera_previous() {
  objMenuBar* b = menu_bar();
  if (!b) return;
  b->followObject = plat::kNoone;
  b->follow_kind = nullptr;
  // previa_camara is not updated here, so a second call leads to the same place and does not swap
  // back.
  b->centro_camara = b->previa_camara;
}

void set_camera_object(plat::InstanceId inst) {
  if (objMenuBar* b = menu_bar()) {
    // Must be cleared, because camera_step would otherwise prefer the kind and ignore this
    // instance.
    b->follow_kind = nullptr;
    b->followObject = inst;
  }
}

void set_camera_instant() {
  if (objMenuBar* b = menu_bar()) b->instant_camera = 1;
}

bool camera_is_targeted(double x) {
  const objMenuBar* b = menu_bar();
  if (!b) return false;
  // True once the camera has nearly arrived: the target must equal what set_camera_abs(x) would
  // store, and the rounded view centre must be less than 3 units away.
  return b->centro_camara == b->clamp_x(x) &&
         std::fabs(plat::round_half_even(b->view_centre_x()) - b->centro_camara) < 3;
}

void camera_shake(int n) {
  if (objMenuBar* b = menu_bar()) b->shake(n);
}

void set_onbar(const std::string& section) {
  if (objMenuBar* b = menu_bar()) {
    b->str_rescuer = state().rescuer + " > " + section;
    b->refresh();
  }
}

void set_onbar_default() {
  if (objMenuBar* b = menu_bar()) {
    b->str_rescuer = state().rescuer;
    b->refresh();
  }
}

}  // namespace frame
