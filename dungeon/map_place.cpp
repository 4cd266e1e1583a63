/*
 * Carries a map place through its room start, its taps and its discovery. A tap is a press that
 * selects the place, holds that keep `ready` current and a release that sends the command; press
 * and release both ask the controller first. A discovery is a chain: user event 1 moves the camera
 * and sets the first alarm, that alarm starts the fade, the step that completes the fade sets the
 * second alarm, and this one answers the controller.
 */
#include "dungeon/map_place.h"

#include <string>

#include "dungeon/boton_map.h"
#include "dungeon/map_chara.h"
#include "dungeon/map_controller.h"
#include "dungeon/state.h"
#include "frame/message.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/obj_menu_bar.h"
#include "frame/owner.h"
#include "frame/owner_answer.h"
#include "frame/resizer.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "gamedata/world_graph.h"
#include "platform/assets.h"
#include "platform/runtime.h"

namespace dungeon {

namespace {

constexpr double kImageSpeed = 0.05;
constexpr int kSfxPress = 3;
constexpr int kSfxRelease = 5;
constexpr int kSfxDiscovery = 34;
// The discovery: the camera on the place, a wait, the fade-in, the sound,
// another wait, the answer.
constexpr int kFadeInAlarm = 0;
constexpr int kAnswerAlarm = 1;
constexpr double kDiscoveryWait = 60;
constexpr double kDiscoveryFade = 0.05;

int world() { return gamedata::state().current_world; }

// Whether any neighbour of an area is open.
bool joins_open_area(int area) {
  for (int i = 0; i < gamedata::world_area_get_paths(world(), area); ++i)
    if (gamedata::level_is_unlocked(world(), gamedata::world_area_get_path(world(), area, i)) == 1) return true;
  return false;
}

// The area the avatar stands on (or walks to), -1 without an avatar.
int avatar_area() {
  const MapChara* chara = plat::rt().first<MapChara>();
  return chara ? chara->current_level : -1;
}

}  // namespace

void set_map_area(MapPlaceDisplay& place, int area) {
  place.valueReturn = plat::Value("lv" + std::to_string(area));
  place.myArea = area;
}

MapPlaceDisplay* map_place_of(int area) {
  MapPlaceDisplay* found = nullptr;
  plat::rt().each<MapPlaceDisplay>([&](MapPlaceDisplay& p) {
    // The visit runs on after a match, so the test on `found` keeps the first place if two share
    // an area.
    if (!found && p.myArea == area) found = &p;
  });
  return found;
}

void map_places_deselect() {
  plat::rt().each<MapPlaceDisplay>([](MapPlaceDisplay& p) {
    p.select = 0;
    p.ready = 0;
  });
}

void MapPlaceDisplay::on_create() {
  sprite_index = plat::sprite(look());
  myCTRL = map_controller_id();
}

void MapPlaceDisplay::set_field(const std::string& name, const plat::Value& value) {
  if (name == "area") set_map_area(*this, static_cast<int>(value.real()));
}

void MapPlaceDisplay::on_room_start() {
  // A place created before the controller found none in on_create, so it looks again here. The
  // area must be set by now, as the checks below go by `myArea`.
  if (myCTRL == plat::kNoone) myCTRL = map_controller_id();
  if (gamedata::level_is_unlocked(world(), myArea) != 1) {
    // A locked area shows only as the lock beside an open one.
    if (!joins_open_area(myArea)) {
      plat::rt().destroy(this);
      return;
    }
    display_locked = 1;
    visible = false;
  } else if (gamedata::level_intro_pending(world(), myArea) == 1) {
    // Stays transparent until the discovery's first alarm lets on_step raise the opacity.
    image_alpha = 0;
  }
}

void MapPlaceDisplay::on_step() {
  image_speed = kImageSpeed * frame::state().sys_speed;
  if (!fading_in_) return;
  // At a `sys_speed` of 1 the fade from 0 takes about 20 steps of 0.05.
  image_alpha += kDiscoveryFade * frame::state().sys_speed;
  if (image_alpha < 1) return;
  image_alpha = 1;
  fading_in_ = false;
  frame::sfx_play(kSfxDiscovery);
  frame::set_alarm(id, kAnswerAlarm, kDiscoveryWait, frame::kAlarmEventFamily, kAnswerAlarm, "");
}

void MapPlaceDisplay::on_alarm(int timer) {
  if (timer == kFadeInAlarm) fading_in_ = true;
  if (timer == kAnswerAlarm) frame::answer_owner(myCTRL, "mnNewAreaDone");
}

bool MapPlaceDisplay::controller_takes_taps() const {
  const frame::Owner* c = frame::owner_of(myCTRL);
  return c && c->ok == 1 && c->p_move == 1;
}

void MapPlaceDisplay::on_press() {
  const frame::Owner* c = frame::owner_of(myCTRL);
  // The order of the tests matters: controller_takes_taps() is false without a controller, so `c`
  // is not null once `moving` is read.
  if (!visible || !controller_takes_taps() || c->moving != 0) return;
  select = 1;
  ready = 1;
  frame::sfx_play(kSfxPress);
}

void MapPlaceDisplay::on_global_hold() {
  // Sliding off the place clears only `ready`; `select` stays, so sliding back on before the
  // release makes the tap count again.
  if (select == 1) ready = point_inside(plat::rt().pointer_room_x(), plat::rt().pointer_room_y()) ? 1 : 0;
}

void MapPlaceDisplay::on_global_release() {
  // A release anywhere reaches this handler, so `select` tells whether the press began here. The
  // controller is asked again because it may have stopped taking taps since the press.
  if (select == 1 && ready == 1 && controller_takes_taps()) {
    ready = 0;
    select = 0;
    frame::answer_owner(myCTRL, valueReturn.str());
    frame::tap_notify();
    frame::sfx_play(kSfxRelease);
  }
  // Also ends a press released off the place, so that a later hold cannot make it ready again.
  select = 0;
}

void MapPlaceDisplay::on_user_event(int n) {
  if (n == 0) show_button();
  // The event goes to every place, and the area being discovered picks the one that acts.
  if (n == 1 && myArea == state().area_discovering_id) start_discovery();
}

void MapPlaceDisplay::show_button() {
  // A button that still exists is kept, so showing the buttons twice makes no second one.
  if (myArea == avatar_area() || plat::rt().exists(myButton)) return;
  myButton = boton_map_new(*this)->id;
}

void MapPlaceDisplay::start_discovery() {
  frame::set_camera_abs(x);
  frame::set_alarm(id, kFadeInAlarm, kDiscoveryWait, frame::kAlarmEventFamily, kFadeInAlarm, "");
}

}  // namespace dungeon
